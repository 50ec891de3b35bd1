#!/usr/bin/env bash
# Installs the build tree under a fresh prefix and converts a bundled example
# with the installed bin/gridwise, which must find lib/gridwise/pdfhost, the
# engine and the plug-in there. The installed manual page must be the one
# `man gridwise` finds and name every option that `gridwise --help` names.
# The installed Python module must find the installed command beside it,
# with no gridwise on PATH, and convert with it.
#   installed_layout.sh BUILD_DIR EXAMPLES_DIR PYTHON PYTHON_INSTALL_DIR
set -euo pipefail
build=$1
examples=$2
python=$3
python_dir=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for installed in bin/gridwise lib/gridwise/pdfhost lib/gridwise/libgridwisedll.so \
                 lib/gridwise/plug_ins/gridwise.api lib/gridwise/plug_ins/gridwise/help.htm \
                 share/man/man1/gridwise.1; do
  [ -e "$prefix/$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
done
mkdir "$prefix/work"
cp "$examples/air-quality-zh.pdf" "$prefix/work/"
"$prefix/bin/gridwise" --quiet "$prefix/work/air-quality-zh.pdf"
cmp "$prefix/work/air-quality-zh.txt" "$examples/expected/air-quality-zh.txt"
echo "installed layout converts"

for installed in "$python_dir/gridwise/__init__.py" "$python_dir/gridwise/py.typed" "$python_dir/gridwise/_installed.py"; do
  [ -e "$prefix/$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
done
rm "$prefix/work/air-quality-zh.txt"
(cd "$prefix/work" && env -u GRIDWISE PATH=/usr/bin:/bin PYTHONPATH="$prefix/$python_dir" PYTHONDONTWRITEBYTECODE=1 \
  "$python" -c 'import gridwise; print(gridwise.find_command()); gridwise.convert("air-quality-zh.pdf")') >"$prefix/found"
[ "$(cat "$prefix/found")" = "$prefix/bin/gridwise" ] ||
  { echo "the installed module runs $(cat "$prefix/found"), not $prefix/bin/gridwise" >&2; exit 1; }
cmp "$prefix/work/air-quality-zh.txt" "$examples/expected/air-quality-zh.txt"
echo "the installed Python module converts with the installed command"

page=$prefix/share/man/man1/gridwise.1
found=$(env -u MANPATH PATH="$prefix/bin:$PATH" man -w gridwise)
[ "$found" = "$page" ] || { echo "man gridwise finds '$found', not $page" >&2; exit 1; }
# The page as man shows it; in the C locale its hyphens are plain ASCII.
shown=$(LC_ALL=C MANWIDTH=200 man -P cat -l "$page")
options=$("$prefix/bin/gridwise" --help | grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z-]*' | sed 's/^[ ,]//' | sort -u)
[ -n "$options" ] || { echo "gridwise --help names no option" >&2; exit 1; }
for option in $options; do
  grep -qE -- "(^|[^A-Za-z-])$option([^A-Za-z-]|\$)" <<<"$shown" ||
    { echo "the manual page does not name $option" >&2; exit 1; }
done
for section in "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" <<<"$shown" || { echo "the manual page has no $section" >&2; exit 1; }
done
echo "the manual page names every option of --help: $(tr '\n' ' ' <<<"$options")"
