#!/usr/bin/env bash
# The engine library exports exactly its thirteen C functions and holds no
# unique symbols (which would keep dlclose from unloading it).
set -euo pipefail
library=$1
expected="AddImageInfo AddPageInfo AddPathInfo AddTextInfo EndAll EndPdfConvert GetPdfFileCount
GetPdfFileName SaveImage SaveToFile SelectPdfFile SetFileName StartPdfConvert"
# Only global symbols are exports: the linker may keep a local one in the
# dynamic table (type information of a library template it also defines).
actual=$(nm -D --defined-only "$library" | awk '$2 ~ /[A-Z]/ {print $3}' | sort | tr '\n' ' ')
wanted=$(echo $expected | tr ' ' '\n' | sort | tr '\n' ' ')
if [ "$actual" != "$wanted" ]; then
  echo "exports differ:"; echo " got:  $actual"; echo " want: $wanted"; exit 1
fi
if readelf -Ws "$library" | grep -q UNIQUE; then
  echo "unique symbols:"; readelf -Ws "$library" | grep UNIQUE; exit 1
fi
echo "thirteen exports, no unique symbols"
