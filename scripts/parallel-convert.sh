#!/usr/bin/env bash
# Converts the PDF files named in a list on several machines over ssh with
# GNU parallel: each PDF is copied to the machine that takes it, converted
# there with `gridwise -q -j 1`, its text file copied back beside the PDF,
# and both removed from that machine. Every job is written to JOBLOG, so a
# run that was cut goes on where it stopped with --resume (jobs that failed
# are not run again; --resume-failed runs them again too).
#
#   bash scripts/parallel-convert.sh [--resume | --resume-failed] SSHLOGINFILE LIST JOBLOG
#
# SSHLOGINFILE holds one machine a line, as GNU parallel takes them
# ("8/user@node1": eight jobs at once on node1; ":" is this machine).
# LIST holds one PDF path a line, relative to the current folder; each
# machine needs gridwise on the PATH of its ssh login (or at the path
# GRIDWISE names here). Exit status: the number of files that failed
# (0: every one converted); their jobs are the lines of JOBLOG whose
# Exitval is not 0.
set -euo pipefail

resume=()
case ${1:-} in
    --resume|--resume-failed) resume=("$1"); shift ;;
esac
if [ $# -ne 3 ]; then
    echo "Usage: parallel-convert.sh [--resume | --resume-failed] SSHLOGINFILE LIST JOBLOG" >&2
    exit 2
fi
logins=$1 list=$2 joblog=$3

parallel --sshloginfile "$logins" --transferfile {} --return {.}.txt --cleanup \
    --joblog "$joblog" "${resume[@]}" \
    "${GRIDWISE:-gridwise}" -q -j 1 {} :::: "$list"
