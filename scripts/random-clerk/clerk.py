"""A clerk who enters documents, and in between hits any key and clicks anywhere. ./run starts it."""

import argparse
import math
import os
import random
import re
import shutil
import sqlite3
import string
import sys
import time
from collections import Counter
from concurrent.futures import ProcessPoolExecutor
from datetime import date, timedelta
from pathlib import Path

import books
from desk import BEYOND, HEIGHT, WIDTH, Desk, Ended, Fault

ROUND = 5000  # steps on one database, before too many of its masters are spoilt

MENUS = {"Company": 1, "Masters": 7, "Transactions": 4, "Reports": 5, "Accounts Report": 7, "System": 1}
DOCUMENTS = ["Voucher Entry"] * 5 + [
    "Rent Entry", "Driver Payment Receipt", "Security Refund", "Vehicle Expense", "Vehicle Document Expense",
    "Tyre Purchase", "Tyre", "Tyre Retread", "Stock Purchase", "Stock Issue"]
VEHICLES = ["DL1RY1234", "DL1RY2345", "HR26A1234", "DL1RY1234", "DL1RY2345", "DL1RY3456", "2345"]
OPTIONAL = ("Remarks", "Notes", "Particular", "Bill", "Ch", "Invo. Date", "Man.", "PO No", "Tax", "Discount",
            "Round", "KM", "Scrap", "Return", "Retread", "Group", "Driver", "Bank Name", "Credit Card", "Used",
            "Total")
FIELDS = ("QLineEdit", "QComboBox", "QPlainTextEdit", "QCheckBox", "QRadioButton")
LAST_CELLS = {"sales_f": "Rate", "tyre_f": "Return Dt."}
PASTES = ["750.50\n", " 12 ", "DL1RY1234", "two\nlines", "a\tb", "'; --", '"', "%_[", "-1", "9" * 30, "31/02/2024",
          "<b>&x", "रवि 😀", "x" * 5000]
MOVES = """Return Return Return Tab Tab shift+Tab Escape Up Down Down Left Right Prior Next Home End BackSpace Delete
    Insert space KP_Enter shift+Return Menu Alt_L F1 F1 alt+Down ctrl+Tab ctrl+shift+Tab ctrl+t ctrl+c ctrl+v""".split()
BUTTONS = [f"alt+{letter}" for letter in "aesscdofnplhiy"]
KEYS = [*string.ascii_lowercase, *string.digits, *(f"F{number}" for number in range(1, 13)),
        *"minus space Return Home End Left Right Insert Delete".split()]
CHORDS = [held + key for held in ("", "alt+", "alt+", "ctrl+", "ctrl+", "ctrl+shift+", "shift+") for key in KEYS]
ACTIONS = {"move": 30, "button": 14, "chord": 18, "character": 8, "click": 18, "double": 3, "other": 4, "drag": 3,
           "paste": 2, "closed": 6}
CHARACTERS = string.ascii_letters + string.digits * 4 + string.punctuation + BEYOND
# Numbers that a save takes afresh, as the highest plus one, when another document has taken them meanwhile.
TAKEN_AFRESH = {("books", "Refrence No.")}
# What the clerk types with care, to see it shown and stored as typed: letters whose capitals are two, letters of
# other scripts, and numbers with a point, which a field of whole numbers refuses aloud.
TEXTS = ["straße 1", "ü ß é", "Öl", "Éclair", "ﬁne", "ŉ ǰ", "रवि", "øre ñ", "ıl",
         "9600.7", "12.5", "7.25", "3.", ".5"]


# What a clerk who does not look up types on behind a key that is refused: Enter, blanks, Tab, letters and the Alt keys
# of buttons, Save most often.
TYPED_AHEAD = ["Return"] * 4 + ["KP_Enter", "space", "space", "Tab", "Tab", "shift+Tab", "Escape", "y", "n", "4", "5",
                                 *"xyzo", *["alt+s"] * 3, *BUTTONS]
TYPABLE = string.ascii_letters + string.digits + string.punctuation + " " + BEYOND
# Names that the fleet has, in masters that give each name once.
NAMES = ["Ravi", "Carrier", "Hotel", "DRIVER", "Sundry Creditors", "Delhi", "ASHA", "OIL", "SEDAN", "CITY", "DAILY",
         "CASH", "PERMIT", "Spares", "1"]
# Fields that the clerk types with care; the others take a shape of their own.
SHAPED = "Da|Dt|Vehicle No|Tyre No|Financial Year"


def as_number(text):
    try:
        return float(text.replace(",", ""))
    except ValueError:
        return None


def shows_as(shown, typed, is_number):
    """Whether a field that was given those keys may show that text. A text shows all of them or those before a
    refusal, in capitals or not. A number shows the digits and point among the first of them, as a number, none being
    0: it passes over other keys without a word, but over a digit or a point only aloud, and what follows is not taken.
    """
    if not is_number:
        return any(each.startswith(shown) for each in (typed, typed.upper()))
    taken = re.match("".join(f"[^0-9.]*{re.escape(each)}" for each in shown.replace(",", "")), typed)
    return taken is not None or as_number(shown) in (
        as_number(re.sub("[^0-9.]", "", typed[:end]) or "0") for end in range(len(typed) + 1))


def alike(shown, stored):
    """Texts without their blanks at either end; numbers as numbers."""
    shown, stored = shown.strip(), stored.strip()
    return shown == stored or as_number(shown) is not None and as_number(shown) == as_number(stored)


def is_message(view):
    """Whether a message, a question or a waiting status is in front: each takes a key only after a pause."""
    return view.frontClass in ("QMessageBox", "QDialog") or view.front == "waitingStatus"


def year_of(view):
    chosen = re.search(r"\[(\d{4})-", view.title)
    return chosen and int(chosen[1])


class Clerk:
    def __init__(self, desk, seed):
        self.desk, self.random = desk, random.Random(seed)
        # Keys that it has seen refused, and the message that they brought: {(screen, caption): (keys, message)}.
        self.refused = {}

    def chance(self, odds):
        return self.random.random() < odds

    def one_of(self, weights):
        return self.random.choices(list(weights), weights.values())[0]

    def press(self, *keys):
        self.desk.key(*keys)
        return self.desk.look()

    def point_in(self, target):
        _, _, x, y, width, height = target
        return x + self.random.randrange(width), y + self.random.randrange(height)

    def click_on(self, *names, kind=None):
        """Clicks one of the things of those names or that kind, if any is in sight."""
        found = [each for each in self.desk.view.targets if each[0] in names or each[1] == kind]
        if found:
            self.desk.click(self.point_in(self.random.choice(found)))
            self.desk.look()
        return bool(found)

    # Without any sense.

    def any_point(self):
        targets = self.desk.view.targets
        if targets and self.chance(0.85):
            return self.point_in(self.random.choice(targets))
        return self.random.choice([(self.random.randrange(WIDTH), self.random.randrange(HEIGHT))] * 9 +
                                  [(WIDTH - self.random.randrange(60), 10)])  # the main window's own buttons

    def any_step(self):
        desk, choice = self.desk, self.random.choice
        action = self.one_of(ACTIONS)
        if action in ("click", "double"):
            point = self.any_point()
            for _ in range(1 + (action == "double")):
                desk.click(point)
        elif action == "other":
            desk.click(self.any_point(), choice([2, 3, 3, 4, 5]))
        elif action == "drag":
            desk.click(self.any_point(), drag_to=self.any_point())
        elif action == "closed":
            self.press_closed()
        elif action == "paste":
            desk.copy(choice(PASTES))
            desk.key(choice(["ctrl+v", "shift+Insert"]))
        else:
            desk.key(choice({"move": MOVES, "button": BUTTONS, "chord": CHORDS, "character": CHARACTERS}[action]))

    def press_closed(self):
        """Gives the Alt key of a closed button, or clicks a closed field or button; either does nothing."""
        closed = getattr(self.desk.view, "closed", [])
        if closed:
            name, kind, *place = self.random.choice(closed)
            print("  closed", repr(name), kind, *place, file=self.desk.log)
            access = re.search(r"&([^&])", name) if "Button" in kind else None
            if access and self.chance(0.8):
                self.desk.key(f"alt+{access[1].lower()}")
            else:
                self.desk.click(self.point_in([name, kind, *place]))
        return closed and kind

    def flail(self, bursts):
        for _ in range(bursts):
            for _ in range(self.random.choice([1, 1, 1, 2, 2, 3, 5, 10])):
                self.any_step()
            self.desk.look()

    # With some.

    def plausible(self, view, refused):
        """The keys for the field that has the cursor."""
        caption, choice, number = view.focus, self.random.choice, self.random.randrange
        is_optional = caption.startswith(OPTIONAL)
        if refused and is_optional and view.text:
            return ["ctrl+a", "BackSpace"]
        if not refused and self.chance(0.9) and (is_optional or view.text.strip("0.") and "Da" not in caption):
            return []
        if "Da" in caption or "Dt" in caption:
            start = date(year_of(view) or 2024, 4, 1)
            return list(f"{start + timedelta(number(-3, 368)):%d%m%Y}")
        if caption.startswith("Vehicle No"):
            return list(choice(VEHICLES + ["UP14B9876"] * 6 * (view.front == "sales_f")))
        if view.focusClass == "QComboBox":
            return ["F1", *["Down"] * choice([0, 0, 1, number(8)]), "Return"]
        if view.focusClass == "QCheckBox":
            return choice([[], ["space"]])
        if caption == "Tyre No.":
            return list(f"R{number(1, 10)}" if view.front == "tyre_r_f" else f"T{number(1000)}")
        return list(choice([f"{number(1, 900)}", f"{number(1, 90)}", f"{number(1, 90)}.5"]))

    def type_carefully(self, view):
        """Types a text of TEXTS, with the Alt key of a closed button or a click on a closed field in it, and sees that
        the field shows it as typed. After the click nothing reaches the field, until a key moves the cursor on."""
        text = self.random.choice(TEXTS)
        cut = self.random.randrange(len(text) + 1)
        if self.press("ctrl+a", "BackSpace").text or self.desk.view.focus != view.focus:
            return  # a field that cannot be emptied shows what it held besides what is typed
        heard = len(self.desk.heard)
        self.desk.key(*text[:cut])
        self.desk.look()
        pressed = self.press_closed()
        self.desk.look()  # a click waits for the window manager, and keys sent meanwhile would overtake it
        self.desk.key(*text[cut:])
        typed = text[:cut] if pressed and "Button" not in pressed else text
        shown = self.desk.look(closely=True)
        field = [each[3:] for each in shown.fields if each[0] == view.focus and each[2]]
        if not field and shown.focus == view.focus and shown.focusClass == "QLineEdit":
            field = [(shown.text, shown.holdsNumber)]  # a cell of a grid, which has the cursor still
        field = [each for each in field if "/" not in each[0]]  # no date, which the field shapes
        if len(field) == 1 and not shows_as(field[0][0], typed, field[0][1]):
            raise Fault(f"{shown.screen}: {view.focus} shows {field[0][0]!r} after {typed!r} was typed")
        print("  shown as typed" if field else "  not seen", file=self.desk.log)
        said = self.desk.heard[heard:]
        if len(said) == 1 and said[0].endswith("takes a whole number, without a point."):
            self.refused[view.front, view.focus] = [*self.random.choice(["7", "12", "450"]), "."], said[0]

    def type_ahead(self, view):
        """Types the field up to a key that it knows to be refused, and goes on typing unseen behind it: Enter, blanks,
        Tab, letters and the Alt keys of buttons, as a clerk who does not look up. The message must still wait after
        that, for a key pressed after a pause: then the screen shows what it showed before the refusal, nothing is
        saved, and the field takes what is typed after the answer."""
        keys, message = self.refused.get((view.front, view.focus), ([], ""))
        if not keys and not view.holdsNumber and self.chance(0.5):
            keys, message = [*self.random.choice(NAMES), "Return"], " Already Exists."
        elif not keys or self.chance(0.2):
            keys = [*self.random.choice(["", "x", "7"]), self.random.choice(["'", '"'])]
            message = "Special charector not allowed."
        if self.press("ctrl+a", "BackSpace").text or self.desk.view.focus != view.focus:
            return
        self.desk.key(*keys[:-1])
        before = self.desk.look(closely=True)
        if before.covered or before.focus != view.focus:
            return print("  not typed ahead", file=self.desk.log)
        heard, written = len(self.desk.heard), self.desk.written()
        burst = self.random.choices(TYPED_AHEAD, k=self.random.randint(2, 8))
        # Sent at once, all of it would reach the screen behind the message, which takes no keys while it waits. At a
        # typist's pace the message appears among them, and the window manager gives it the keyboard.
        pace = self.random.choice([0.02, 0.05, 0.1, 0.15])
        print("  types ahead of", repr(keys[-1]), "at", pace, file=self.desk.log)
        self.desk.key(keys[-1], *burst, pace=pace)
        shown, said = self.desk.look(), self.desk.heard[heard:]
        if not said or not said[0].endswith(message):
            return print("  refused otherwise" if said else "  not refused", file=self.desk.log)  # it has gone on
        message = said[0]
        where = f"{before.screen}: {message!r}, after {''.join(keys)!r} in {view.focus},"
        if len(said) > 1 or not is_message(shown):
            raise Fault(f"{where} was answered by the keys typed ahead of it, {burst}")
        for answer in self.random.choice(["Return", "space", "Escape"]), "Return":
            self.desk.read()
            if not is_message(self.press(answer)):
                break
        else:
            raise Fault(f"{where} takes no key pressed after a pause")
        after = self.desk.look(closely=True)
        if after.focus != before.focus:
            raise Fault(f"{where} left the cursor in {after.focus or after.focusClass} after {burst} was typed ahead")
        same = alike if keys[-1] == "Return" else str.__eq__  # a number left is shown in its shape
        for (caption, _, _, was, _), (_, _, _, now, _) in zip(before.fields, after.fields):
            if not same(was, now):
                raise Fault(f"{where} then {caption} showed {was!r}, and shows {now!r} after {burst} was typed ahead")
        if before.grids != after.grids:
            raise Fault(f"{where} then a grid showed {before.grids}, and shows {after.grids} after {burst} was typed "
                        "ahead")
        if self.desk.written() != written or any(each[0] == "Save" for each in before.targets) != \
                any(each[0] == "Save" for each in after.targets):
            raise Fault(f"{where} was followed by a save after {burst} was typed ahead")
        self.refused[view.front, view.focus] = keys, message
        typed = self.random.choice("3579")  # which every field takes, but one whose digits or date are complete
        shown = self.press("End", typed)
        if len(self.desk.heard) == heard + 1 and shown.focus == before.focus and \
                not re.fullmatch(r"\d\d/\d\d/\d{4}.*", before.text) and \
                shown.text.replace("/", "") != before.text.replace("/", "") + typed:
            raise Fault(f"{where} was answered; then {typed!r} was typed, and the field shows {shown.text!r}")
        print("  nothing typed ahead was taken", file=self.desk.log)

    def answer(self):
        """Gets rid of a message or a list, mostly by agreeing."""
        self.desk.look()
        for _ in range(3):
            view = self.desk.view
            if is_message(view):
                self.desk.read()
            if view.frontClass == "QMessageBox":
                self.chance(0.85) and self.click_on("Yes") or self.press("Return")
            elif view.front == "waitingStatus" or view.frontClass == "QTableView":
                self.press("Return")
            else:
                break
        return self.desk.view

    def fill(self, fields, haste, refused=False):
        """Goes from field to field, until it reaches the buttons, has entered some lines or is refused too often."""
        lines, patience = self.random.choice([1, 2]), 4
        view = self.answer()
        while fields and lines and patience and view.focusClass in FIELDS and view.frontClass != "QMenu":
            said = self.desk.said.total()
            if view.focusClass == "QLineEdit" and not refused and self.chance(0.3) and \
                    not re.search(SHAPED, view.focus):
                self.type_ahead(view) if self.chance(0.4) else self.type_carefully(view)
            else:
                self.desk.key(*self.plausible(view, refused))
            self.desk.look()
            heard = len(self.desk.heard)  # after any message that the typing brought
            self.desk.key("Return")
            if self.chance(haste):
                self.flail(1)
            else:
                self.learn(view, heard)
            left, view = view, self.answer()
            refused = self.desk.said.total() > said or view.focus == left.focus
            fields, patience = fields - 1, patience - refused
            lines -= not refused and left.focus == LAST_CELLS.get(view.front, "Amount")

    def learn(self, left, heard):
        """Remembers a text that a field refused with a message when the cursor left it, such as a name that another
        row has in a field of names that are each one's own."""
        shown, said = self.desk.look(), self.desk.heard[heard:]
        if shown.frontClass != "QMessageBox" or len(said) != 1 or not any(each[0] == "OK" for each in shown.targets):
            return
        self.desk.read()
        back = self.press("Return")
        if back.focus == left.focus and back.focusClass == "QLineEdit" and not back.covered and back.text and \
                not re.search(SHAPED, left.focus) and all(each in TYPABLE for each in back.text):
            self.refused[left.front, left.focus] = [*back.text, "Return"], said[0]

    def is_entering(self):
        return any(each[0] == "Save" for each in self.answer().targets)

    def work(self, job):
        """Adds, edits or deletes on the screen in front, or asks for its report."""
        haste = self.random.choice([0, 0, 0, 0.05, 0.2])
        if not self.click_on(job):
            self.fill(self.random.randrange(8), haste)
            self.click_on("Ok", "Query", "Print", "Preview", "Show")
        elif self.is_entering():
            self.fill(self.random.randrange(20) if job == "Edit" else 40, haste)
            for _ in range(4):
                seen = self.chance(0.7) and self.is_entering() and self.settle()
                self.desk.key("alt+s")
                hurried = self.chance(haste * 3)
                if hurried:
                    self.flail(1)
                if not self.is_entering():
                    if seen and not hurried and not seen.covered:
                        self.see_stored(seen)
                    break
                self.fill(self.random.randint(1, 4), haste, refused=True)  # the cursor is where something is missing
        self.answer()

    def settle(self):
        """Leaves the field with the cursor, and goes back to it, so that the checks of both have proposed what they
        propose elsewhere; the save would do that unseen. Answers what the screen then shows."""
        self.press("Return")
        self.answer()
        self.press("shift+Tab")
        self.answer()
        return self.desk.look(closely=True)

    def see_stored(self, shown):
        """After a save the screen shows the row as it was read back: each field that was open holds what it showed
        before, and each line of a grid was shown so. Lines may come back in another order, one that was never finished
        is not stored, and the save works out the cells that it keeps or not."""
        stored = self.desk.look(closely=True)
        if stored.screen != shown.screen or [each[0] for each in stored.fields] != [each[0] for each in shown.fields]:
            return print("  not seen after the save", file=self.desk.log)  # it has led elsewhere
        for (caption, _, is_open, before, _), (_, _, _, after, _) in zip(shown.fields, stored.fields):
            taken_afresh = (shown.screen, caption) in TAKEN_AFRESH and \
                (as_number(before) or 0) < (as_number(after) or 0)
            if is_open and not alike(before, after) and not taken_afresh:
                raise Fault(f"{shown.screen}: {caption} showed {before!r} and holds {after!r} after the save")

        def kept(line, shown_line):  # a rule of the save may empty a cell that it does not keep, or fill an empty one
            return all(alike(before, after) or 0 in (as_number(before or "0"), as_number(after or "0"))
                       for before, after in zip(shown_line, line))
        for before, after in zip(shown.grids, stored.grids):
            unused = list(before[1])
            for line in after[1]:
                found = next((each for each in unused if kept(line, each)), None)
                if found is None:
                    raise Fault(f"{shown.screen}: {before[0] or 'a grid'} holds {line} after the save, and showed "
                                f"{before[1]}")
                unused.remove(found)
        print("  stored as shown", file=self.desk.log)

    def reach_menu(self):
        """Logs in, or leaves whatever is in the way."""
        covered = 0
        for _ in range(60):
            view = self.desk.look()
            covered += view.covered
            if view.front == "ne_co_sc":
                self.flail(self.chance(0.2))
                self.press("p", "Return", "p", "Return")
                if self.answer().front == "ne_co_sc" and self.chance(0.3):
                    self.press("Escape")
            elif view.front == "set_year_f":
                self.press(self.random.choice(["Up", "Down"]), "Return")
            elif view.covered:
                if is_message(view):
                    self.desk.read()
                self.press(self.random.choice(["Escape", "Escape", "Escape", "Return"]))
            elif view.screens > 3:
                self.press("Escape") if self.chance(0.8) else self.click_on(kind="title")
                self.answer()
                if self.chance(0.1):
                    return
            else:
                return
        if covered == 60:
            raise Fault(f"There is no way out of {self.desk.view.front or self.desk.view.frontClass}")

    def errand(self):
        """Opens a screen, works in it and flails. It yields whenever the books are worth a look."""
        self.reach_menu()
        if not year_of(self.desk.view) or self.chance(0.03):
            self.click_on("Company") and self.click_on("Set Financial Year")
            self.reach_menu()
        if self.chance(0.5):
            self.click_on("Transactions") and self.click_on(self.random.choice(DOCUMENTS))
        else:
            self.click_on(self.one_of(MENUS))
            while self.desk.view.frontClass == "QMenu" and self.click_on(kind="entry") and self.chance(0.9):
                pass
        if self.desk.view.front == "books":
            self.press(f"F{self.random.randrange(5, 10)}")
        for job, odds in ("Add", 0.9), ("Edit", 0.5), ("Delete", 0.25):
            if self.chance(odds):
                self.work(job)
                yield
        self.flail(self.random.choice([0, 3, 6, 15, 30]))
        if self.chance(0.7):
            self.press("Escape")
        yield


def working_day(clerk, folder, done):
    """Runs errands without end, and starts the program again whenever it has been left."""
    while True:
        books.forget_passwords(folder)
        done["starts"] += 1
        try:
            clerk.desk.start(folder)
            while True:
                yield from clerk.errand()
        except Ended:
            clerk.desk.stop()
            yield


def one_round(clerk, folder, is_over, done):
    known, _ = books.audit(folder)
    for _ in working_day(clerk, folder, done):
        found, wrong = books.audit(folder)
        if wrong:
            raise Fault("; ".join(wrong[:5]))
        for key in known.keys() | found.keys():
            if known.get(key) != found.get(key):
                done[key[0], "added" if key not in known else "changed" if key in found else "deleted"] += 1
        known = found
        if is_over():
            return


def one_display(seed, steps, deadline, number):
    home = Path(f"seed-{seed}").absolute()
    home.mkdir(mode=0o700)
    desk, done, faults = Desk(home, number), Counter(), 0
    try:
        while desk.steps < steps and time.time() < deadline:
            folder = Path(shutil.copytree("fleet", home / f"from-step-{desk.steps}"))
            last = min(desk.steps + ROUND, steps)
            try:
                one_round(Clerk(desk, f"{seed} {desk.steps // ROUND} {faults}"), folder,
                          lambda: desk.steps >= last or time.time() > deadline, done)
            except Fault as fault:
                faults += 1
                print(f"FAULT at step {desk.steps}: {fault}\n    {folder}/log", flush=True)
            except sqlite3.OperationalError:
                if (folder / "dravona.db").exists():
                    raise
                # The file dialogs may rename or delete files, the database's folder too: that round ends there.
                done["moved"] += 1
                print(f"A file dialog moved the database away at step {desk.steps}\n    {folder.parent}", flush=True)
            desk.stop()
    finally:
        desk.close()
    return done + Counter(steps=desk.steps, faults=faults), desk.said


def main():
    parser = argparse.ArgumentParser(prog="scripts/random-clerk/run",
                                     formatter_class=argparse.ArgumentDefaultsHelpFormatter)
    parser.add_argument("--steps", type=int, default=100_000, help="keys and clicks on all displays together")
    parser.add_argument("--displays", type=int, default=4, help="side by side, each with a database of its own")
    parser.add_argument("--minutes", type=float, default=30, help="after which it gives up")
    parser.add_argument("--seed", type=int, default=1, help="of the first display; the others take the next")
    parser.add_argument("--display", type=int, help="the number of the first display, the others take the next; "
                                                    "by default any that are free")
    asked = parser.parse_args()
    if os.geteuid() == 0:
        sys.exit("A random key may confirm a file dialog: start scripts/random-clerk/run.")

    began = time.time()
    Path("fleet").mkdir()
    books.make(Path("fleet"))
    with ProcessPoolExecutor(asked.displays) as pool:
        steps, deadline = math.ceil(asked.steps / asked.displays), began + asked.minutes * 60
        runs = [pool.submit(one_display, asked.seed + each, steps, deadline,
                            None if asked.display is None else asked.display + each) for each in range(asked.displays)]
        done, said = (sum(counts, Counter()) for counts in zip(*(run.result() for run in runs)))

    Path("messages").write_text("".join(f"{times:6} {text!r}\n" for text, times in said.most_common()))
    for change in ("added", "changed", "deleted"):
        print(f"{change:8}", *(f"{book} {done[book, change]:<3}" for book in [*books.BOOKS, "TI"]))
    print(f"{done['steps']} steps, {done['starts']} starts, {done['moved']} databases moved away and",
          f"{done['faults']} faults in {time.time() - began:.0f} s.",
          f"The logs and the messages shown are in {Path.cwd()}")
    sys.exit(done["faults"] > 0 or done["steps"] < asked.steps)


if __name__ == "__main__":
    main()
