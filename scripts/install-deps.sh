#!/bin/sh
# Installs what building, running and testing need on Debian 12.
set -e
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
  build-essential cmake pkg-config \
  qt6-base-dev libsqlite3-dev libxlsxwriter-dev \
  qt6-translations-l10n \
  libzip-dev \
  libbenchmark-dev \
  xvfb xauth fonts-wqy-zenhei poppler-utils \
  help2man dpkg-dev file lintian
