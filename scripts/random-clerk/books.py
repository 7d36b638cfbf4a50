"""The database that the random clerk starts from, and what must be true of it whatever was typed."""

import sqlite3
import subprocess
from contextlib import closing
from datetime import date
from pathlib import Path

PROGRAM = Path(__file__).parent

# For each book: its table, the columns of its number and date, whether it has a table of lines, and when it must post.
BOOKS = {book: (f"books_{book.lower()}", "ref_no", "date", True, "true") for book in ("CP", "CR", "BP", "BR", "JB")} | {
    "RE": ("rent_entry", "entry_no", "entry_dt", True, "tot_amt > 0"),
    "DR": ("payment_receipt", "voucher_no", "voucher_dt", False, "amount > 0 and payment_type <> 'Convenience'"),
    "SR": ("security_refund", "voucher_no", "voucher_dt", False, "amount > 0"),
    "VD": ("vd_exp", "vd_no", "dt", True, "tot_amt > 0"),
    "VE": ("veh_exp", "vm_no", "dt", True, "tot_amt > 0"),
    "PU": ("purchase", "vouch_no", "date", True, "total > 0"),
    "SI": ("sales", "vouch_no", "date", True, "total > 0 and tran_name <> ''"),
    "TP": ("tyre_p", "sl_no", "dt", True, "tot_amt > 0"),
    "TR": ("tyre_r", "tr_no", "dt", True, "tot_amt > 0"),
}


def folded(text):
    """The letters of a name as the program compares them: each folded alone, as Qt folds it."""
    return [ord(c.casefold() if len(c.casefold()) == 1 else c.lower() if len(c.lower()) == 1 else c) for c in text]


def connect(file, **options):
    """The file with its collation of names, without which SQLite can compare no text in it."""
    db = sqlite3.connect(file, **options)
    db.create_collation("dravona", lambda one, other: (folded(one) > folded(other)) - (folded(one) < folded(other)))
    return db


def make(folder):
    """Makes dravona.db with a small fleet in last year and in this one."""
    year = date.today().year - (date.today().month < 4)
    subprocess.run([PROGRAM / "dravona-setup", "--year", f"{year - 1}-{year}"], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL)
    with closing(connect(folder / "dravona.db", isolation_level=None)) as db:
        db.executescript((PROGRAM / "fleet.sql").read_text().replace(":start", f"'{year - 1}-04-01 00:00:00'"))
        db.execute("update fin_year set defa_comp = 0")
        db.execute("insert into fin_year (fin_year, defa_comp) values (?, 1)", [f"{year}-{year + 1}"])
        for (definition,) in db.execute("select sql from sqlite_schema where tbl_name like '%@1'").fetchall():
            db.execute((definition or "").replace("@1", "@2"))
        for table in ("mast", "item", "item1"):
            db.execute(f'insert into "{table}@2" select * from "{table}@1"')


def forget_passwords(folder):
    with closing(connect(folder / "dravona.db", isolation_level=None)) as db:
        db.execute("update users set details = ''")


def audit(folder):
    """Answers the version of every document by its book, year and number, and a list of what is wrong."""
    # Opened for writing only if it is there: a random key in a file dialog may have moved or deleted it.
    with closing(connect(f"{(folder / 'dravona.db').as_uri()}?mode=rw", timeout=60, uri=True)) as db:
        db.execute("begin")
        versions = {("TI", 0, tyre): version for tyre, version in db.execute("select sl_no, time_stamp from tyre")}
        wrong = []

        def expect_none(fault, query):
            wrong.extend(f"{fault}: {row}" for row in db.execute(query))

        expect_none("Unbalanced, or without keys", """
            select ref_no1, date from fatrns group by ref_no1, date
            having round(sum(iif(drcr = 'Dr', amount, -amount)), 2) <> 0
                or count(distinct nullif(e_no, '')) < count(*)""")
        expect_none("Posted without a tyre",
                    "select ref_no1 from fatrns where book_type = 'TI' and ref_no not in (select sl_no from tyre)")
        codes = [code for code, in db.execute("select fin_code from fin_year")]
        (ever,), = db.execute("select seq from sqlite_sequence where name = 'fin_year'")
        for book, (table, number, day, has_lines, posts) in BOOKS.items():
            posted = f"select ref_no, date(date) from fatrns where book_type = '{book}'"
            dated = [f'select {number}, date({day}) from "{table}@{code}"' for code in codes]
            if ever == len(codes):  # a deleted year's posting lines stay
                expect_none(f"{book} is posted without a document", " except ".join([posted, *dated]))
            for code, documents in zip(codes, dated):
                heads, lines = (f'select {number} from "{name}@{code}"' for name in (table, table + "1"))
                expect_none(f"{book}@{code} has its number twice", f"{heads} group by 1 having count(*) > 1")
                expect_none(f"{book}@{code} is not posted", f"{documents} where {posts} except {posted}")
                if has_lines:
                    expect_none(f"{book}@{code} has no lines", f"{heads} where {posts} except {lines}")
                    expect_none(f"{book}@{code} has only lines", f"{lines} except {heads}")
                for each, version in db.execute(f'select {number}, time_stamp from "{table}@{code}"'):
                    versions[book, code, each] = version
        return versions, wrong
