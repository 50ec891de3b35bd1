#!/usr/bin/env bash
# Converts the PDF files named in a list on a Slurm cluster: an array job
# whose tasks each convert their slice of the list with gridwise, one host
# per CPU of the task, and a last job that gathers the failures of every
# task into one report.
#
#   bash scripts/slurm-convert.sh [--tasks N] [--cpus N] [--wait] LIST OUTDIR [GRIDWISE OPTIONS...]
#
# LIST holds one PDF path a line (relative paths from the folder the job is
# submitted in); the text files go into OUTDIR, created if missing. LIST,
# OUTDIR, the PDFs and the gridwise command (GRIDWISE, else gridwise on
# PATH) must be at the same paths on every node, as on a shared file
# system. --tasks: array tasks (default 4); --cpus: CPUs of each task
# (default 2), passed to gridwise as -j; --wait: wait for the report, print
# it and exit 1 if a file failed. sbatch reads the partition, time limit and
# account from its SBATCH_* variables (SBATCH_PARTITION, SBATCH_TIMELIMIT...).
#
# The report is OUTDIR/slurm-convert/report.txt, the failed PDFs one a line
# in OUTDIR/slurm-convert/failed.list; each task's messages are in the same
# folder.
set -euo pipefail

usage() {
    echo "Usage: slurm-convert.sh [--tasks N] [--cpus N] [--wait] LIST OUTDIR [GRIDWISE OPTIONS...]" >&2
    exit 2
}

fail() {
    echo "slurm-convert: $*" >&2
    exit 2
}

# The PDF paths of LIST, empty lines left out. Tasks and the report job
# start in the folder the job was submitted in, as relative paths need.
list_files() { grep -v '^[[:space:]]*$' "$1" || true; }

# The lines of LIST that array task $2 of $3 converts: every $3-th file.
slice() { list_files "$1" | awk -v task="$2" -v tasks="$3" '(NR - 1) % tasks == task'; }

# Runs one array task: its slice, with as many hosts as the task has CPUs.
# Its messages go to task-N.log, its exit status to task-N.status; the
# status is written last, so a task that was cut off has none.
run_task() {
    local list=$1 outdir=$2 tasks=$3 command=$4
    shift 4
    local task=$SLURM_ARRAY_TASK_ID logs=$outdir/slurm-convert
    local files=() status=0
    mapfile -t files < <(slice "$list" "$task" "$tasks")
    if [ ${#files[@]} -gt 0 ]; then
        "$command" -q -j "${SLURM_CPUS_PER_TASK:-1}" -O "$outdir" "$@" -- "${files[@]}" \
            2>"$logs/task-$task.log" || status=$?
    fi
    echo "$status" >"$logs/task-$task.status"
}

# Gathers the failures of every task into report.txt and failed.list
# (paths as LIST gives them): with status 1 the files of the task that
# gridwise names in a message ("gridwise: FILE: why"); with any other
# failure, none at all (a task cut off by its time limit, a node lost) or
# no file named, every file of the task. The report ends with the messages of each task
# that failed. Exits 1 if any file failed.
collect() {
    local list=$1 outdir=$2 tasks=$3
    local logs=$outdir/slurm-convert task status named
    : >"$logs/failed.list"
    {
        for ((task = 0; task < tasks; task++)); do
            status=$(cat "$logs/task-$task.status" 2>/dev/null || echo "none: it did not finish")
            [ "$status" = 0 ] && continue
            echo "task $task ended with status $status"
            sed 's/^/  /' "$logs/task-$task.log" 2>/dev/null || true
            named=$(slice "$list" "$task" "$tasks" | named_in "$logs/task-$task.log" 2>/dev/null || true)
            if [ "$status" = 1 ] && [ -n "$named" ]; then
                echo "$named" >>"$logs/failed.list"
            else
                slice "$list" "$task" "$tasks" >>"$logs/failed.list"
            fi
        done
    } >"$logs/messages"
    local total failed
    total=$(list_files "$list" | wc -l)
    failed=$(wc -l <"$logs/failed.list")
    {
        echo "slurm-convert: $((total - failed)) of $total files converted, $failed failed"
        sed 's/^/not converted: /' "$logs/failed.list"
        cat "$logs/messages"
    } >"$logs/report.txt"
    rm "$logs/messages"
    [ "$failed" -eq 0 ]
}

# The files read from standard input that a message of gridwise in file
# $1 names: a line that begins with "gridwise: FILE: ".
named_in() {
    awk 'NR == FNR { message[FNR] = $0; count = FNR; next }
         { for (i = 1; i <= count; i++) if (index(message[i], "gridwise: " $0 ": ") == 1) { print; next } }' "$1" -
}

# Two PDFs of the same name in different folders would write the same text
# file in OUTDIR, and tasks cannot see each other's files: refuse the list.
check_output_names() {
    local clashes
    clashes=$(list_files "$1" | awk '{ name = $0; sub(/.*\//, "", name); sub(/\.[^.]*$/, "", name);
                                        if (name in first) print first[name] " and " $0; else first[name] = $0 }')
    [ -z "$clashes" ] || fail "these files would write the same text file in the output folder: $clashes"
}

submit() {
    local tasks=4 cpus=2 wait=false
    while [ $# -gt 0 ]; do
        case $1 in
            --tasks) [ $# -ge 2 ] || usage; tasks=$2; shift 2 ;;
            --cpus) [ $# -ge 2 ] || usage; cpus=$2; shift 2 ;;
            --wait) wait=true; shift ;;
            -h|--help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
            -*) fail "unknown option $1" ;;
            *) break ;;
        esac
    done
    [ $# -ge 2 ] || usage
    [[ $tasks =~ ^[1-9][0-9]*$ && $cpus =~ ^[1-9][0-9]*$ ]] || fail "--tasks and --cpus take a whole number from 1 on"
    [ -r "$1" ] || fail "cannot read the list $1"
    local list outdir command script
    list=$(realpath "$1")
    mkdir -p "$2"
    outdir=$(realpath "$2")
    shift 2
    command=$(type -P "${GRIDWISE:-gridwise}") || fail "the gridwise command was not found: put it on PATH or name it in GRIDWISE"
    [ -n "$(list_files "$list")" ] || fail "the list $list names no file"
    check_output_names "$list"
    script=$(realpath "$0")
    mkdir -p "$outdir/slurm-convert"
    rm -f "$outdir"/slurm-convert/task-*.status "$outdir"/slurm-convert/report.txt

    local array_job
    array_job=$(sbatch --parsable --job-name=gridwise --array="0-$((tasks - 1))" --cpus-per-task="$cpus" \
        --output="$outdir/slurm-convert/slurm-%A_%a.out" \
        "$script" --task "$list" "$outdir" "$tasks" "$command" "$@")
    array_job=${array_job%%;*}
    local collect_options=(--parsable --job-name=gridwise-report --cpus-per-task=1
        --dependency="afterany:$array_job" --output="$outdir/slurm-convert/slurm-%j.out")
    if ! $wait; then
        local report_job
        report_job=$(sbatch "${collect_options[@]}" "$script" --collect "$list" "$outdir" "$tasks")
        echo "submitted array job ${array_job} ($tasks tasks) and report job ${report_job%%;*}:" \
             "the report will be $outdir/slurm-convert/report.txt"
        return 0
    fi
    local status=0
    sbatch --wait "${collect_options[@]}" "$script" --collect "$list" "$outdir" "$tasks" >/dev/null || status=$?
    [ -f "$outdir/slurm-convert/report.txt" ] || fail "the report job ended without a report (status $status)"
    cat "$outdir/slurm-convert/report.txt"
    return $((status == 0 ? 0 : 1))
}

case ${1:-} in
    --task) shift; run_task "$@" ;;
    --collect) shift; collect "$@" ;;
    *) submit "$@" ;;
esac
