#!/usr/bin/env bash
# Sets everything up and runs every test (offscreen, no display needed): the whole suite on the
# embedded SQLite file, then every suite that touches data again on a throwaway PostgreSQL
# cluster this script starts (and stops on every way out).
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh || exit 1
source scripts/pg-cluster.sh
trap pg_cluster_stop EXIT INT TERM

cd build
status=0
echo "=== Tests on SQLite (embedded file) ==="
if ! QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"; then
  echo "*** Failures above came from the SQLite engine." >&2
  status=1
fi

echo "=== Tests that touch data, on PostgreSQL (private cluster) ==="
if ! pg_cluster_start; then
  echo "*** Could not start the private PostgreSQL cluster." >&2
  exit 1
fi
# Every program folder gets a schema of its own on the one server.
if ! CRM_DB_ENGINE=postgres CRM_PG_SCHEMA=per-folder QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j"$(nproc)" -L data; then
  echo "*** Failures above came from the PostgreSQL engine." >&2
  status=1
fi
exit $status
