#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. It needs Debian
# (or a derivative) with apt, and root or sudo. Without apt it lists what to install by hand and
# lets the build go on; without root or sudo it says what to install and stops.
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsdl2-image-dev nlohmann-json3-dev libgcrypt20-dev libcurl4-openssl-dev libgtest-dev libgmock-dev
  googletest libbenchmark-dev fonts-dejavu-core fonts-freefont-ttf clang-format clang libclang-rt-14-dev)

missing=()
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps.sh: no apt here, so the packages cannot be checked or installed." >&2
  echo "Install by hand your system's equivalents of these Debian packages:" >&2
  echo "  ${packages[*]}" >&2
  echo "Going on with the build; it stops at the first one missing." >&2
  exit 0
fi
# One query for all: it is run before every build.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '/ install ok installed$/ { print $1 }' || true)"
for p in "${packages[@]}"; do
  grep -qx -- "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

cannot_install() {
  echo "install-deps.sh: $1" >&2
  echo "Install the missing packages as root, then run this again:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || cannot_install "not root and no sudo, so nothing can be installed."
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update || cannot_install "apt-get update failed."
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "${missing[@]}" || cannot_install "apt-get install failed."
