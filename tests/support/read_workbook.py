"""Prints the sheets of a workbook, a row a line with bars between the cells."""
import os
import sys

import xlrd


def text(cell):
    if cell.ctype == xlrd.XL_CELL_DATE:
        return xlrd.xldate_as_datetime(cell.value, 0).strftime("%d/%m/%Y %H:%M:%S").removesuffix(" 00:00:00")
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        return f"{cell.value:.2f}".rstrip("0").rstrip(".")
    return str(cell.value)


sys.stdout.reconfigure(encoding="utf-8")
book = xlrd.open_workbook(sys.argv[1], logfile=open(os.devnull, "w"))
for sheet in book.sheets():
    for row in sheet.get_rows():
        print("|".join(map(text, row)))
