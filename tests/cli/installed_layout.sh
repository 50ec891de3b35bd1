#!/usr/bin/env bash
# Installs the build tree under a fresh prefix and converts a bundled example
# with the installed bin/gridwise, which must find lib/gridwise/pdfhost, the
# engine and the plug-in there.
#   installed_layout.sh BUILD_DIR EXAMPLES_DIR
set -euo pipefail
build=$1
examples=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for installed in bin/gridwise lib/gridwise/pdfhost lib/gridwise/libgridwisedll.so \
                 lib/gridwise/plug_ins/gridwise.api lib/gridwise/plug_ins/gridwise/help.htm; do
  [ -e "$prefix/$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
done
mkdir "$prefix/work"
cp "$examples/air-quality-zh.pdf" "$prefix/work/"
"$prefix/bin/gridwise" --quiet "$prefix/work/air-quality-zh.pdf"
cmp "$prefix/work/air-quality-zh.txt" "$examples/expected/air-quality-zh.txt"
echo "installed layout converts"
