#!/bin/sh
# Installs what building, running and testing need on Debian 12.
set -e
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update
# Through env: sudo drops the variables set before it.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  build-essential cmake pkg-config \
  qt6-base-dev libsqlite3-dev libicu-dev libboost-dev libxlsxwriter-dev libminizip-dev zlib1g-dev libqrencode-dev \
  qt6-translations-l10n \
  libzip-dev \
  libbenchmark-dev \
  xvfb xauth poppler-utils zbar-tools \
  fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei fonts-liberation2 \
  fonts-noto-cjk \
  help2man dpkg-dev file lintian
