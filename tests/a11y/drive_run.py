#!/usr/bin/python3
"""A whole run of Setup driven through its accessibility tree, as a screen reader would:
the frame by its title, the push button "Start" by role and name, its action, the question
box and its "Ja", every report through the announcements in order, then the final status
text, the bar's value and the button's new name "Ende", whose action ends the program.

    drive_run.py EXPECTED_REPORTS_FILE

EXPECTED_REPORTS_FILE holds one report per line (UTF-8), each a text the announcement of
that report must contain, in the order the run makes them."""

import sys
import time

import pyatspi
from gi.repository import GLib

MAIN_CAPTION = "Installiere neue Programmdateien"
QUESTION_CAPTION = "Wichtige Frage!"
WINDOW_WAIT_S = 10
RUN_WAIT_S = 40
POLL_MS = 50


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def ok(message):
    print("ok: " + message, flush=True)


def flat(text):
    return " ".join((text or "").split())


def find(node, predicate):
    """The first object below node (depth first) that matches."""
    try:
        if predicate(node):
            return node
        for child in node:
            if child is not None:
                found = find(child, predicate)
                if found is not None:
                    return found
    except Exception:  # an object going away while we look
        return None
    return None


def setup_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Setup":
            return app
    return None


def role_and_name(role, name):
    return lambda o: o.getRole() == role and flat(o.name) == name


class Run:
    def __init__(self, expected):
        self.expected = expected
        self.notifications = []
        self.announcements = []
        self.steps = [self.find_window, self.press_start, self.answer_yes, self.wait_for_end]
        self.deadline = time.monotonic() + WINDOW_WAIT_S
        self.failure = None
        self.loop = GLib.MainLoop()

    # --- what the program tells ---

    def on_showing(self, event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            self.notifications.append(flat(event.source.name))

    def on_announcement(self, event):
        self.announcements.append(flat(str(event.any_data)))

    # --- the steps, each polled until it is done ---

    def find_window(self):
        app = setup_app()
        frame = app and find(app, role_and_name(pyatspi.ROLE_FRAME, MAIN_CAPTION))
        if not frame:
            return False
        self.frame = frame
        ok("frame '%s'" % MAIN_CAPTION)
        return True

    def press_start(self):
        button = find(self.frame, role_and_name(pyatspi.ROLE_PUSH_BUTTON, "Start"))
        if not button:
            return False
        action = button.queryAction()
        if action.nActions < 1 or not action.doAction(0):
            fail("the Start button's action failed")
        self.button = button
        ok("pressed 'Start' through its action '%s'" % action.getName(0))
        self.deadline = time.monotonic() + WINDOW_WAIT_S
        return True

    def answer_yes(self):
        app = setup_app()
        box = app and find(app, lambda o: o.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
                           and flat(o.name) == QUESTION_CAPTION)
        if not box:
            return False
        yes = find(box, role_and_name(pyatspi.ROLE_PUSH_BUTTON, "Ja"))
        if not yes:
            return False
        question = find(box, lambda o: o.getRole() == pyatspi.ROLE_LABEL and "Ordner" in o.name)
        if not question:
            fail("the question box shows no question text")
        ok("question box: '%s'" % flat(question.name))
        if not yes.queryAction().doAction(0):
            fail("the Ja button's action failed")
        ok("answered 'Ja'")
        self.deadline = time.monotonic() + RUN_WAIT_S
        return True

    def wait_for_end(self):
        button = find(self.frame, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        if not button or flat(button.name) != "Ende":
            return False
        if len(self.notifications) < len(self.expected):
            return False
        # Where ATK has the signal, each report's announcement follows its notification.
        if self.announcements and len(self.announcements) < len(self.expected):
            return False
        self.button = button
        return True

    def tick(self):
        try:
            while self.steps and self.steps[0]():
                self.steps.pop(0)
        except Exception as e:  # noqa: BLE001 - any failure to read the tree fails the test
            self.failure = "reading the tree: %r" % e
            self.loop.quit()
            return False
        if not self.steps:
            self.loop.quit()
            return False
        if time.monotonic() > self.deadline:
            self.failure = "timed out in step '%s'" % self.steps[0].__name__
            self.loop.quit()
            return False
        return True

    def drive(self):
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self.on_announcement, "object:announcement")
        GLib.timeout_add(POLL_MS, self.tick)
        self.loop.run()
        if self.failure:
            self.report()
            fail(self.failure)

    def report(self):
        print("notifications received:", file=sys.stderr)
        for n in self.notifications:
            print("  " + n, file=sys.stderr)
        print("announcement signals received:", file=sys.stderr)
        for a in self.announcements:
            print("  " + a, file=sys.stderr)


def in_order(expected, received, what):
    """Every expected report was received once, in order, and nothing else."""
    if len(received) != len(expected):
        fail("%s: %d received, %d expected:\n  %s" % (what, len(received), len(expected),
                                                       "\n  ".join(received)))
    for i, (want, got) in enumerate(zip(expected, received)):
        if flat(want) not in got:
            fail("%s: report %d is '%s', expected it to say '%s'" % (what, i + 1, got, want))
    ok("%s: all %d reports, in order" % (what, len(expected)))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        expected = [line.rstrip("\n") for line in f if line.strip()]
    run = Run(expected)
    run.drive()

    in_order(expected, run.notifications, "notifications shown")
    if run.announcements:  # ATK 2.46 and later
        in_order(expected, run.announcements, "announcement signals")

    status = find(run.frame, lambda o: o.getRole() == pyatspi.ROLE_LABEL and "Meldung" in o.name)
    if not status:
        fail("no status text")
    text = status.queryText()
    final = flat(text.getText(0, text.characterCount))
    if flat(expected[-1]) not in final:
        fail("final status text '%s' does not say '%s'" % (final, expected[-1]))
    ok("final status text: '%s'" % final)

    bar = find(run.frame, lambda o: o.getRole() == pyatspi.ROLE_PROGRESS_BAR)
    value = bar.queryValue()
    if value.currentValue != value.maximumValue or value.maximumValue <= 0:
        fail("the bar stands at %s of %s" % (value.currentValue, value.maximumValue))
    ok("the bar is full: %d of %d" % (value.currentValue, value.maximumValue))
    ok("the button is now named '%s'" % run.button.name)

    if not run.button.queryAction().doAction(0):
        fail("the Ende button's action failed")
    ok("pressed 'Ende'")


if __name__ == "__main__":
    main()
