#!/usr/bin/env bash
# Installs what building, testing and running Gridwise needs on Debian 12;
# with --fuzz also clang and its fuzzing runtime, which only the fuzz
# targets need; with --cluster GNU parallel, Slurm and munge, which only
# scripts/cluster-test.sh needs. Runs apt-get only when a package is missing.
#
#   bash scripts/install-deps.sh [--fuzz] [--cluster]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev fonts-dejavu-core fonts-wqy-microhei
  libpoppler-private-dev poppler-data poppler-utils
  libtesseract-dev tesseract-ocr-eng tesseract-ocr-deu
  libgtest-dev libgmock-dev libbenchmark-dev libmimalloc-dev
  python3 python3-pytest python3-pandas man-db
  nlohmann-json3-dev libxlsxwriter-dev python3-openpyxl
)
for option in "$@"; do
  case $option in
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --cluster) packages+=(parallel slurm-wlm munge) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
