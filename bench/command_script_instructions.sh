#!/usr/bin/env bash
# The user-space instructions a small command costs each dmcmd given: 1,000 x (copy &IN=t &OUT=u of a
# table of ten records, delete &IN=u) fed to one dmcmd process on standard input, under callgrind, less
# the same dmcmd reading no command, over the 2,000 commands. Each dmcmd runs in a project of a drive
# map of its own (C:\proj) and in a folder outside it, on a table it made itself (inpddf). Unlike
# processor time, the count does not move with the machine's load: it compares two builds (this one's
# dmcmd beside another commit's, built the same way) on a busy machine; the benchmark
# oxv_bench_command_line (BM_CommandScriptBesideOtherDmcmd) times the same script in alternating pairs.
#
#   bench/command_script_instructions.sh DMCMD...     (needs valgrind)
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bench/command_script_instructions.sh DMCMD..." >&2; exit 2; }
command -v valgrind >/dev/null || { echo "command_script_instructions.sh needs valgrind" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rounds=1000
for _ in $(seq $rounds); do printf 'copy &IN=t &OUT=u\ndelete &IN=u\n'; done >"$work/commands.txt"

# The instructions callgrind counted in one run of the command given, its standard input $input.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" <"$input" 2>&1 >/dev/null |
    sed -n 's/^==[0-9]*== Collected : //p'
}

runs=0
for dmcmd in "$@"; do
  runs=$((runs + 1))
  export OXV_DRIVES="$work/drives.$runs"
  project="$OXV_DRIVES/c/proj" outside="$work/outside.$runs"
  mkdir -p "$project" "$outside"
  printf 'AU\n0\n0.5\n1\n1.5\n2\n2.5\n3\n3.5\n4\n4.5\n' >"$project/t.asc"
  "$dmcmd" -C 'C:\proj' "inpddf &OUT=t @PRINT=0 't.asc'" </dev/null >/dev/null
  cp "$project/t.dm" "$outside/"
  for dir in 'C:\proj' "$outside"; do
    input="$work/commands.txt"
    with=$(instructions "$dmcmd" -C "$dir")
    input=/dev/null
    without=$(instructions "$dmcmd" -C "$dir")
    where="in the drive map's project"
    [ "$dir" = 'C:\proj' ] || where="in a folder outside the drive map"
    echo "$dmcmd $where: $(((with - without) / (2 * rounds))) instructions a command" \
      "($with with the commands, $without without)"
  done
done
