#!/usr/bin/python3
"""Debian's Orca as a test runs it: its debug log line-buffered (so that what it said last
is in the log when it is stopped), under a process name of its own and blind to other
Orcas of this user (they live in other sessions; "orca --replace" there ends every process
named "orca", and ours would refuse to start beside them).

    orca_logged.py DEBUG_LOG [ORCA OPTIONS...]"""

import builtins
import runpy
import sys

log = sys.argv[1]
_open = builtins.open


def open_log_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = open_log_line_buffered
sys.argv = ["orca", "--debug-file", log] + sys.argv[2:]
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
globals_of_main = launcher["main"].__globals__
globals_of_main["otherOrcas"] = lambda: []
globals_of_main["setProcessName"] = lambda name: False
sys.exit(globals_of_main["main"]())
