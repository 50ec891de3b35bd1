#!/usr/bin/env bash
# Regenerates the example PDFs from the HTML documents in source/ with
# LibreOffice Writer (tagged PDF: marked content, subset TrueType fonts and
# ToUnicode maps, as real documents carry them).
#
# Needs, on this machine only (the PDFs are committed, so nothing else ever
# runs this): apt-get install --no-install-recommends libreoffice-writer-nogui
# fonts-wqy-zenhei fonts-dejavu-core
#
# After regenerating, convert the PDFs again and review the expected files in
# expected/ before committing them.
set -euo pipefail
cd "$(dirname "$0")"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
export_filter='pdf:writer_pdf_Export:{"UseTaggedPDF":{"type":"boolean","value":"true"}}'
for html in source/*.html; do
  soffice -env:UserInstallation="file://$profile" --headless \
    --infilter="HTML (StarWriter)" --convert-to "$export_filter" \
    --outdir . "$html" >/dev/null
  echo "made $(basename "${html%.html}").pdf"
done
