#!/usr/bin/env python3
"""The start-up code lists (app/start_order/<build type>.txt, tools/dmcmd/start_order/...) beside a
linked program.

A list names functions by their symbols as one build made them: each build type has a list of its
own, as types inline differently. The optimiser's copies of a function carry a suffix (".constprop.0",
".isra.0", ".part.0", ".cold"), and an unoptimised build has none. A name is compared by the function
it stands for, the symbol without such suffixes.

  start_order_names.py stale PROGRAM LIST
      Prints each name of LIST whose function PROGRAM no longer defines (nm); fails when there is one.
      Deterministic: it reads the linked program only.
  start_order_names.py missed LIST RAN [PERCENT]
      Prints the functions of RAN (names a start ran, one a line) that LIST lacks; fails when they are
      more than PERCENT (2) of RAN.
"""
import re
import subprocess
import sys

CLONE_SUFFIX = re.compile(r"(\.(constprop|isra|part|cold|lto_priv|localalias)(\.\d+)?)+$")


def function_of(symbol):
    return CLONE_SUFFIX.sub("", symbol)


def names_in(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]


def defined_functions(program):
    listed = subprocess.run(["nm", "--defined-only", "-P", program], capture_output=True, text=True,
                            check=True).stdout
    return {function_of(line.split(" ", 1)[0]) for line in listed.splitlines() if line}


def stale(program, order_list):
    defined = defined_functions(program)
    gone = [name for name in names_in(order_list) if function_of(name) not in defined]
    for name in gone:
        print(f"{order_list}: {name} is not in {program}")
    if gone:
        print(f"{order_list} names {len(gone)} functions {program} no longer has: record the list again "
              "(scripts/record-start-order)")
    return 1 if gone else 0


def missed(order_list, ran, percent=2.0):
    listed = {function_of(name) for name in names_in(order_list)}
    run = sorted({function_of(name) for name in names_in(ran)})
    lacking = [name for name in run if name not in listed]
    for name in lacking:
        print(f"{order_list} lacks {name}")
    share = 100.0 * len(lacking) / len(run) if run else 0.0
    print(f"{order_list} lacks {len(lacking)} of the {len(run)} functions the start ran ({share:.1f} %)")
    if share > percent:
        print(f"that is more than {percent:g} %: record the list again (scripts/record-start-order)")
        return 1
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "stale":
        return stale(argv[2], argv[3])
    if len(argv) in (4, 5) and argv[1] == "missed":
        return missed(argv[2], argv[3], *(float(p) for p in argv[4:]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
