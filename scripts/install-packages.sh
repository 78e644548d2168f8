#!/usr/bin/env bash
# Installs those of the Debian packages named that are missing, through sudo when not root.
# Prints one line a step; apt's own output goes to a log that is shown only when it fails.
set -euo pipefail
missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "setup: these Debian packages are missing and there is no sudo to install them:" >&2
        echo "  apt-get install ${missing[*]}" >&2
        echo "setup: run that as root, then this script again." >&2
        exit 1
    fi
    sudo="sudo"
fi
log=$(mktemp -t pancake-apt.XXXXXX)
step() {
    local what=$1
    shift
    echo "setup: $what"
    if ! "$@" >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "setup: failed while ${what,}; the whole apt output is in $log" >&2
        exit 1
    fi
}
step "Updating the package lists" $sudo apt-get update -q
step "Installing ${#missing[@]} packages (${missing[*]})" \
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
rm -f "$log"
