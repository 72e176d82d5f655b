#!/bin/sh
# Makes the Debian package from a build folder configured with
# -DCMAKE_INSTALL_PREFIX=/usr, checks it with lintian, unpacks it into an empty
# root and runs the installed programs from there, headless, through their links.
set -e
build=$(realpath "${1:-build}")
rm -f "$build"/corvane_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/corvane_*.deb)
lintian --fail-on error "$deb"
apt-get install --simulate "$deb" > /dev/null

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
sql="$root/usr/bin/his-sql"
workstation="$root/usr/bin/his-workstation"
corvane="$root/usr/bin/corvane"
db="$root/fresh.db"

"$sql" --version
"$workstation" --version
"$corvane" --version
test "$("$corvane" check --db "$db" --init 0)" = false

if [ -e "$(dirname "$(readlink -f "$corvane")")/食源疾病报告.fr3" ]; then
    registration=$("$sql" --db "$db" "select min(DJID00) from YS_SYJBDJ" | sed -n 2p)
    patient=$("$sql" --db "$db" "select HZXM00 from YS_SYJBDJ where DJID00=$registration" | sed -n 2p)
    "$corvane" print-pdf --db "$db" "$registration" "$root/report.pdf"
    pdftotext "$root/report.pdf" - | grep -q "$patient"
    echo "case report $registration of $patient printed from the installed template"
fi
echo "package $(basename "$deb") installs and runs"
