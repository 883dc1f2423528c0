#!/bin/sh
# Runs a command in a D-Bus session of its own whose Secret Service is a fresh, unlocked
# keyring in a temporary home, so that the user's keyring is never touched. The D-Bus
# daemon gets the temporary home too: a keyring it starts on demand lands there as well.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
    eval "$(printf pw | gnome-keyring-daemon --unlock --components=secrets)"
    PAR2OMB_SECRET_SERVICE_TEST=isolated "$@"' sh "$@"
