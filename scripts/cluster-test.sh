#!/usr/bin/env bash
# Runs both recipes of docs/cluster.md for real on this machine and checks
# that they write the same text files, byte for byte, as a local
# `gridwise -j 1` run over the same folder (copies of the bundled examples
# and one damaged PDF):
#   - scripts/parallel-convert.sh with this machine as its only login, then
#     again with --resume after the end of its job log was cut off;
#   - scripts/slurm-convert.sh --wait on a one-node Slurm cluster that the
#     test starts here (munged, slurmctld and slurmd, each with its files in
#     a temporary folder) and stops at the end.
# Needs root (slurmd runs the jobs as their user), installs what is
# missing with `install-deps.sh --cluster` and builds like convert.sh.
#
#   bash scripts/cluster-test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
started=$SECONDS

fail() {
    echo "cluster-test: FAILED: $*" >&2
    exit 1
}

[ "$(id -u)" = 0 ] || fail "run it as root: it starts slurmd, which runs jobs as their user"
bash "$root/scripts/install-deps.sh" --cluster
bash "$root/scripts/convert.sh" --version >/dev/null  # builds build/release/bin/gridwise
gridwise=$root/build/release/bin/gridwise

work=$(mktemp -d)
chmod 755 "$work"  # munged wants every folder above its socket searchable
slurm_daemons=()
stop_cluster() {
    if [ ${#slurm_daemons[@]} -gt 0 ]; then
        scontrol shutdown >/dev/null 2>&1 || true
        for pid_file in "${slurm_daemons[@]}"; do
            wait_for_exit "$pid_file"
        done
    fi
    if [ -f "$work/slurm/munged.pid" ]; then
        munged --stop --socket="$work/slurm/munge.socket" >/dev/null 2>&1 || true
        wait_for_exit "$work/slurm/munged.pid"
    fi
}
# Waits up to 30 s for the daemon of a pid file to end, then kills it.
wait_for_exit() {
    local pid
    pid=$(cat "$1" 2>/dev/null) || return 0
    for _ in $(seq 60); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.5
    done
    kill -9 "$pid" 2>/dev/null || true
}
trap 'stop_cluster; rm -rf "$work"' EXIT

# The inputs: three copies of each example and a damaged PDF.
mkdir "$work/pdfs" "$work/local"
for pdf in "$root"/examples/*.pdf; do
    for copy in 1 2 3; do
        cp "$pdf" "$work/pdfs/$(basename "$pdf" .pdf)-$copy.pdf"
    done
done
printf '%%PDF-1.4\n1 0 obj << /Type /Catalog >>\nno more\n' >"$work/pdfs/damaged.pdf"
status=0
"$gridwise" -q -j 1 -O "$work/local" "$work/pdfs" 2>/dev/null || status=$?
[ "$status" = 1 ] || fail "the local run ended with status $status, not 1 for the damaged PDF"
expected_count=$(find "$work/pdfs" -name '*.pdf' ! -name damaged.pdf | wc -l)
[ "$(ls "$work/local" | wc -l)" = "$expected_count" ] || fail "the local run did not write every text file"

# Whether folder $1 holds exactly the text files of the local run, byte for byte.
same_as_local() {
    local name=$1 folder=$2
    diff <(cd "$work/local" && ls) <(cd "$folder" && ls -- *.txt) >/dev/null ||
        fail "$name wrote other text files than the local run: $(cd "$folder" && ls -- *.txt | tr '\n' ' ')"
    for text in "$work"/local/*.txt; do
        cmp -s "$text" "$folder/$(basename "$text")" || fail "$name wrote another $(basename "$text")"
    done
    echo "cluster-test: $name wrote the $(ls "$work/local" | wc -l) text files of the local run"
}

test_parallel() {
    local folder=$work/parallel status=0
    cp -r "$work/pdfs" "$folder"
    cd "$folder"
    ls -- *.pdf >list
    echo : >logins
    GRIDWISE=$gridwise bash "$root/scripts/parallel-convert.sh" logins list joblog >/dev/null 2>&1 || status=$?
    [ "$status" = 1 ] || fail "parallel-convert.sh ended with status $status, not 1 (one failed file)"
    [ "$(awk -F'\t' 'NR > 1 && $7 != 0 { print $NF }' joblog)" = "$gridwise -q -j 1 damaged.pdf" ] ||
        fail "the job log does not name the damaged PDF alone as failed"
    same_as_local "GNU parallel" "$folder"

    # A cut run: the last four jobs of the log never ended and wrote
    # nothing. --resume runs them alone.
    local cut=() rerun
    mapfile -t cut < <(tail -n 4 joblog | awk -F'\t' '{ n = split($NF, word, " "); print word[n] }')
    head -n -4 joblog >joblog.cut && mv joblog.cut joblog
    for pdf in "${cut[@]}"; do rm -f "${pdf%.pdf}.txt"; done
    touch -d '2000-01-01' ./*.txt
    GRIDWISE=$gridwise bash "$root/scripts/parallel-convert.sh" --resume logins list joblog >/dev/null 2>&1 || true
    rerun=$(printf '%s\n' "${cut[@]}" | grep -vc '^damaged.pdf$' || true)
    [ "$(find . -name '*.txt' -newermt '2001-01-01' | wc -l)" = "$rerun" ] ||
        fail "parallel-convert.sh --resume did not convert just the $rerun files of the cut jobs"
    [ "$(wc -l <joblog)" = "$(($(wc -l <list) + 1))" ] || fail "the resumed job log does not hold every file once"
    same_as_local "GNU parallel, resumed," "$folder"
    cd "$root"
}

# A one-node cluster on this machine, its configuration, state and logs
# in $work/slurm; SLURM_CONF points the commands to it.
start_cluster() {
    local dir=$work/slurm node cpus
    node=$(hostname -s)
    cpus=$(nproc)
    mkdir -p "$dir/state" "$dir/spool"
    head -c 1024 /dev/urandom >"$dir/munge.key"
    chmod 600 "$dir/munge.key"
    munged --force --socket="$dir/munge.socket" --key-file="$dir/munge.key" --log-file="$dir/munged.log" \
        --pid-file="$dir/munged.pid" --seed-file="$dir/munged.seed" || fail "munged did not start: $(tail -3 "$dir/munged.log")"
    cat >"$dir/slurm.conf" <<EOF
ClusterName=gridwise-test
SlurmctldHost=$node(127.0.0.1)
SlurmUser=root
SlurmctldPort=16817
SlurmdPort=16818
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/backfill
ReturnToService=2
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
NodeName=$node NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=$node Default=YES MaxTime=INFINITE State=UP
EOF
    export SLURM_CONF=$dir/slurm.conf
    slurmctld -c || fail "slurmctld did not start: $(tail -3 "$dir/slurmctld.log")"
    slurm_daemons+=("$dir/slurmctld.pid")
    slurmd || fail "slurmd did not start: $(tail -3 "$dir/slurmd.log")"
    slurm_daemons+=("$dir/slurmd.pid")
    for _ in $(seq 60); do
        [ "$(sinfo -h -N -o %t 2>/dev/null)" = idle ] && return 0
        sleep 0.5
    done
    fail "the Slurm node did not become idle: $(sinfo -N 2>&1)"
}

test_slurm() {
    local out=$work/slurm-out status=0 cpus
    cpus=$(( $(nproc) < 2 ? $(nproc) : 2 ))
    start_cluster
    find "$work/pdfs" -name '*.pdf' | sort >"$work/list"
    # The real command behind a note of the arguments each task gave it.
    printf '#!/bin/sh\necho "$*" >>%s\nexec %s "$@"\n' "$work/arguments" "$gridwise" >"$work/gridwise"
    chmod +x "$work/gridwise"
    (cd "$work" && GRIDWISE=$work/gridwise bash "$root/scripts/slurm-convert.sh" --tasks 3 --cpus "$cpus" --wait \
        list "$out" >"$work/report" 2>&1) || status=$?
    [ "$status" = 1 ] || fail "slurm-convert.sh ended with status $status, not 1 (one failed file): $(cat "$work/report")"
    [ "$(head -n 1 "$work/report")" = "slurm-convert: $expected_count of $((expected_count + 1)) files converted, 1 failed" ] ||
        fail "the report does not say that one file failed: $(cat "$work/report")"
    [ "$(cat "$out/slurm-convert/failed.list")" = "$work/pdfs/damaged.pdf" ] ||
        fail "failed.list does not name the damaged PDF alone: $(cat "$out/slurm-convert/failed.list")"
    [ "$(wc -l <"$work/arguments")" = 3 ] && ! grep -qv "^-q -j $cpus -O $out -- " "$work/arguments" ||
        fail "the tasks did not each run gridwise -j $cpus: $(cat "$work/arguments")"
    same_as_local "the Slurm array job" "$out"
}

test_parallel
test_slurm
echo "cluster-test: passed in $((SECONDS - started)) s"
