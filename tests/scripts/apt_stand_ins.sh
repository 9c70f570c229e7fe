# Sourced at the start of the checks of the scripts and of the README's
# commands, with the source folder as $1: sets SOURCE, WORK (a scratch folder
# removed at exit) and fail, and writes stand-ins for apt, apt-get, sudo and
# id into APT ($WORK/apt), recording in $WORK/log, so that no real apt or
# sudo runs:
#   $APT/bin/apt, $APT/bin/apt-get: record "<name> <arguments>" and
#     "frontend <DEBIAN_FRONTEND>". Run by anyone but root they fail as apt
#     does without the dpkg lock; run by root they print to standard error
#     what the file $APT/says holds, if it is there, and end with the status
#     in $APT/status (0 without it).
#   $APT/bin/id: prints QV_STUB_UID, the user the command runs as, for -u.
#   $APT/sudo/sudo: records "sudo <command>" and runs the command as root
#     with the environment reset, as sudo does (PATH kept, standing in for
#     sudo's own).
# Put $APT/bin on the PATH, and $APT/sudo where sudo is to be had, and set
# QV_STUB_UID. The stand-ins use the shell's built-ins alone, so a PATH of
# these folders only will do.
SOURCE="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

apt_stand_ins() {
  local folder="$1" log="$2" name
  mkdir -p "$folder/bin" "$folder/sudo"
  for name in apt apt-get; do
    cat >"$folder/bin/$name" <<SCRIPT
#!/bin/sh
printf '%s\n' "$name \$*" "frontend \${DEBIAN_FRONTEND:-}" >>'$log'
if [ "\${QV_STUB_UID:-}" != 0 ]; then
  echo "E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)" >&2
  exit 100
fi
if [ -f '$folder/says' ]; then
  while IFS= read -r line; do printf '%s\n' "\$line" >&2; done <'$folder/says'
fi
status=0
if [ -f '$folder/status' ]; then read -r status <'$folder/status'; fi
exit "\$status"
SCRIPT
  done
  cat >"$folder/bin/id" <<'SCRIPT'
#!/bin/sh
if [ "$1" = -u ]; then printf '%s\n' "$QV_STUB_UID"; exit 0; fi
echo "id (stand-in): only -u" >&2
exit 1
SCRIPT
  cat >"$folder/sudo/sudo" <<SCRIPT
#!/bin/sh
printf '%s\n' "sudo \$*" >>'$log'
exec /usr/bin/env -i PATH="\$PATH" QV_STUB_UID=0 "\$@"
SCRIPT
  chmod +x "$folder"/bin/* "$folder/sudo/sudo"
}
APT="$WORK/apt"
apt_stand_ins "$APT" "$WORK/log"
