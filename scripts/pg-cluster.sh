#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: a temporary folder, a free port, a socket in the
# folder, run as an unprivileged user (PostgreSQL refuses root). Source it, then call
#   pg_cluster_start   exports CRM_PG_* and PG* for the tests; pg_cluster_stop runs on exit
#   pg_cluster_stop    stops the server and removes the folder (idempotent)
# or run it with a command: scripts/pg-cluster.sh ctest ...   (the cluster lives as long as it).

pg_bin() {
  local d
  for d in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
    [ -x "$d/initdb" ] && { echo "$d"; return; }
  done
  command -v initdb >/dev/null 2>&1 && dirname "$(command -v initdb)" && return
  echo "pg-cluster: initdb not found (apt-get install postgresql)" >&2
  return 1
}

pg_free_port() {
  local p
  for p in $(seq 55432 55532); do
    if ! (echo >"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return; fi
  done
  return 1
}

# Runs a command as the cluster's user (the caller itself unless it is root).
pg_as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

pg_cluster_start() {
  local bin
  bin=$(pg_bin) || return 1
  PG_CLUSTER_DIR=$(mktemp -d /tmp/crm-pg.XXXXXX)
  chmod 755 "$PG_CLUSTER_DIR"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$PG_CLUSTER_DIR"
  local port
  port=$(pg_free_port) || { echo "pg-cluster: no free port" >&2; return 1; }
  # Byte-order text and ASCII-only case folding, as the embedded engine compares.
  # The socket trusts the local user; TCP asks for the password (the tests of a wrong one).
  echo "crm-test-pw" >"$PG_CLUSTER_DIR/pw"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$PG_CLUSTER_DIR/pw"
  pg_as_user "$bin/initdb" -D "$PG_CLUSTER_DIR/data" -U crm --pwfile="$PG_CLUSTER_DIR/pw" \
    --auth-local=trust --auth-host=scram-sha-256 --encoding=UTF8 --locale=C \
    >"$PG_CLUSTER_DIR/initdb.log" 2>&1 || { cat "$PG_CLUSTER_DIR/initdb.log" >&2; return 1; }
  pg_as_user "$bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -l "$PG_CLUSTER_DIR/server.log" -w -t 30 \
    -o "-p $port -k $PG_CLUSTER_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off -c synchronous_commit=off -c max_connections=200" \
    start >/dev/null || { cat "$PG_CLUSTER_DIR/server.log" >&2; return 1; }
  pg_as_user "$bin/createdb" -h "$PG_CLUSTER_DIR" -p "$port" -U crm crm || return 1
  export CRM_PG_HOST="$PG_CLUSTER_DIR" CRM_PG_PORT="$port" CRM_PG_USER=crm CRM_PG_DATABASE=crm
  export CRM_PG_TEST_PASSWORD=crm-test-pw
  export CRM_PG_BIN="$bin" CRM_PG_DATA="$PG_CLUSTER_DIR/data" CRM_PG_CTL_USER="$( [ "$(id -u)" -eq 0 ] && echo nobody )"
  PG_CLUSTER_BIN=$bin
}

pg_cluster_stop() {
  [ -n "${PG_CLUSTER_DIR:-}" ] || return 0
  if [ -f "$PG_CLUSTER_DIR/data/postmaster.pid" ]; then
    pg_as_user "$PG_CLUSTER_BIN/pg_ctl" -D "$PG_CLUSTER_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$PG_CLUSTER_DIR"
  PG_CLUSTER_DIR=
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  trap pg_cluster_stop EXIT INT TERM
  pg_cluster_start
  export CRM_DB_ENGINE=postgres CRM_PG_SCHEMA=per-folder
  "$@"
fi
