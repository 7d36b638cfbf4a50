"""A display of its own with the program on it: a keyboard, a mouse, a clipboard and the onlooker's eyes."""

import json
import select
import signal
import time
from collections import Counter
from subprocess import DEVNULL, PIPE, Popen
from types import SimpleNamespace

from Xlib import X, XK, Xatom, display
from Xlib.ext import xtest
from Xlib.protocol.event import ClientMessage

from books import PROGRAM

WIDTH, HEIGHT = 1366, 768
PATIENCE = 90  # seconds without an answer that make a hang
# Seconds that a clerk takes to read a message: it takes no key before keyboard and mouse have been still for 400 ms.
READING = 0.5
MODIFIERS = {"alt": XK.XK_Alt_L, "ctrl": XK.XK_Control_L, "shift": XK.XK_Shift_L}
# Letters beyond ASCII, which the display's keyboard is given keys for. Some have capitals of two letters.
BEYOND = "ßüéÉÖñøıﬁŉǰरवि€"

# With no PATH, no bus and no print server there is neither a viewer nor a printer. Qt itself is not instrumented, so
# freed memory is overwritten to make its use there a crash too.
SURROUNDINGS = {
    "PATH": "/nonexistent", "CUPS_SERVER": "/nonexistent", "DBUS_SESSION_BUS_ADDRESS": "disabled:",
    "DBUS_SYSTEM_BUS_ADDRESS": "disabled:", "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "xcb",
    "QT_XCB_GL_INTEGRATION": "none", "LD_PRELOAD": str(PROGRAM / "libonlooker.so"),
    "ASAN_OPTIONS": "verify_asan_link_order=0 detect_leaks=0 handle_abort=1 exitcode=99 max_free_fill_size=4096 "
                    "quarantine_size_mb=64 malloc_context_size=16 allocator_release_to_os_interval_ms=-1",
}


class Ended(Exception):
    """The program has ended in an orderly way."""


class Fault(Exception):
    """The program has done what it never may."""


class Desk:
    def __init__(self, home, number=None):
        """On display :number, or on any that is free."""
        self.steps, self.clicks, self.said, self.heard, self.looked = 0, 0, Counter(), [], 0
        self.program = self.log = self.view = self.folder = None
        chosen = [] if number is None else [f":{number}"]
        self.server = Popen(["Xvfb", *chosen, "-displayfd", "1", "-screen", "0", f"{WIDTH}x{HEIGHT}x24"],
                            stdout=PIPE, stderr=DEVNULL, text=True)
        name = ":" + self.server.stdout.readline().strip()
        self.environment = {"DISPLAY": name, "HOME": str(home), "XDG_RUNTIME_DIR": str(home)}
        self.x = display.Display(name)
        self.root = self.x.screen().root
        self.x.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
        self.beyond = self.bind(BEYOND)
        # The usual settings have a menu that starts other programs.
        (home / "openbox.xml").write_text('<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard/>'
                                          "<desktops><number>1</number></desktops></openbox_config>")
        self.beside("/usr/bin/openbox", "--config-file", home / "openbox.xml")
        self.probe = self.root.create_window(0, 0, 1, 1, 0, 0, event_mask=X.PropertyChangeMask)
        while not self.manager_answers(0.2):
            pass

    def bind(self, letters):
        """Gives each letter a key that had nothing, as a keyboard of another country would: {letter: its key}."""
        first = self.x.display.info.min_keycode
        mapping = self.x.get_keyboard_mapping(first, self.x.display.info.max_keycode - first + 1)
        spare = [first + offset for offset, symbols in enumerate(mapping) if not any(symbols)]
        keys = dict(zip(letters, spare))
        for letter, code in keys.items():
            symbol = ord(letter) if ord(letter) <= 0xFF else 0x01000000 | ord(letter)
            self.x.change_keyboard_mapping(code, [(symbol, symbol)])
        self.x.sync()
        return keys

    def beside(self, *command, **more):
        """Starts a program that ends with the display."""
        return Popen(command, env=self.environment, stdout=DEVNULL, stderr=DEVNULL, **more)

    def close(self):
        self.stop()
        self.server.terminate()

    def start(self, folder):
        self.folder, self.log = folder, open(folder / "log", "a", buffering=1)
        self.program = Popen(PROGRAM / "dravona", cwd=folder, env=self.environment | SURROUNDINGS, bufsize=0,
                             stdout=PIPE, stderr=self.log)
        self.unread = b""
        self.read_view()

    def stop(self):
        if self.program:
            self.program.kill()
            self.program.communicate()
            self.log.close()
        self.program = None

    def read_line(self):
        while b"\n" not in self.unread:
            if not select.select([self.program.stdout], [], [], PATIENCE)[0]:
                self.program.send_signal(signal.SIGABRT)  # the sanitizer then logs where it was
                self.program.wait()
                raise Fault("It hangs")
            more = self.program.stdout.read(1 << 16)
            if not more:
                raise Fault(f"It died with status {self.program.returncode}") if self.program.wait() else Ended()
            self.unread += more
        line, self.unread = self.unread.split(b"\n", 1)
        return json.loads(line)

    def read_view(self):
        while "said" in (line := self.read_line()):
            self.said[line["said"]] += 1
            self.heard.append(line["said"])
            print("  said", repr(line["said"]), file=self.log)
            if line["said"].startswith("An unexpected error"):
                raise Fault(line["said"])
        self.view = SimpleNamespace(**line)

    def look(self, closely=False):
        """Waits until the program has taken what was sent. Whatever is sent between two looks is one burst. Closely,
        it also sees what every field and grid of the screen in front shows."""
        for attempt in range(40):
            for _ in range(self.clicks):  # each passes through the window manager
                self.manager_answers(PATIENCE)
            self.clicks = 0
            self.root.change_property(Xatom.CUT_BUFFER1 if closely else Xatom.CUT_BUFFER0, Xatom.STRING, 8, b"?")
            self.x.flush()
            self.read_view()
            if not self.view.asleep:
                break
            time.sleep(0.01)
            if attempt % 20 == 15:  # minimised, shaded, or left for the desktop
                print("  wakes the window", file=self.log)
                self.tell_manager(self.view.asleep, "_NET_ACTIVE_WINDOW")
        view, self.looked = self.view, time.monotonic()
        print(f"  sees {view.front or view.frontClass}: {view.focus or view.focusClass} {view.text!r}", file=self.log)
        return view

    def read(self):
        """Waits as a clerk who reads what is in front, so that keyboard and mouse have been still since the last look,
        when the program had taken everything sent before."""
        time.sleep(max(0.0, self.looked + READING - time.monotonic()))

    def written(self):
        """Changes whenever the program commits something to the database."""
        def state(name):
            try:
                found = (self.folder / name).stat()
                return found.st_mtime_ns, found.st_size
            except FileNotFoundError:
                return None
        return [state("dravona.db"), state("dravona.db-wal")]

    def tell_manager(self, window, request):
        message = ClientMessage(window=window, client_type=self.x.get_atom(request), data=(32, [2, 0, 0, 0, 0]))
        self.root.send_event(message, X.SubstructureRedirectMask)

    def manager_answers(self, seconds):
        while self.x.pending_events():
            self.x.next_event()
        self.tell_manager(self.probe.id, "_NET_REQUEST_FRAME_EXTENTS")
        self.x.flush()
        while self.x.pending_events() or select.select([self.x], [], [], seconds)[0]:
            if self.x.next_event().type == X.PropertyNotify:
                return True
        return False

    def step(self, *what):
        self.steps += 1
        print(self.steps, *what, file=self.log)

    def key(self, *keys, pace=0.0):
        """Each as "Return", "alt+s" or a character, at once or at a typist's pace of so many seconds a key."""
        for key in keys:
            if pace:
                self.x.flush()
                time.sleep(pace)
            self.step(key)
            *held, name = key.split("+") if len(key) > 1 else [key]
            if name in self.beyond:
                code, shifted = self.beyond[name], 0
            else:
                symbol = ord(name) if len(name) == 1 else XK.string_to_keysym(name)
                code, shifted = next(self.x.keysym_to_keycodes(symbol))
            codes = [self.x.keysym_to_keycode(MODIFIERS[each]) for each in held + ["shift"] * shifted]
            for each in codes + [code]:
                xtest.fake_input(self.x, X.KeyPress, each)
            for each in [code] + codes:
                xtest.fake_input(self.x, X.KeyRelease, each)

    def click(self, point, button=1, drag_to=None):
        self.step("button", button, "at", point, *(("dragged to", drag_to) if drag_to else ()))
        xtest.fake_input(self.x, X.MotionNotify, x=point[0], y=point[1])
        xtest.fake_input(self.x, X.ButtonPress, button)
        for part in (1, 2, 3, 4) if drag_to else ():
            x, y = (start + (end - start) * part // 4 for start, end in zip(point, drag_to))
            xtest.fake_input(self.x, X.MotionNotify, x=x, y=y, time=15)
        xtest.fake_input(self.x, X.ButtonRelease, button)
        self.clicks += 1

    def copy(self, text):
        """As another program would."""
        print("  clipboard", repr(text[:80]), file=self.log)
        self.beside("/usr/bin/xclip", "-selection", "clipboard", stdin=PIPE).communicate(text.encode())
