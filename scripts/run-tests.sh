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
# Suites that still check what only the SQLite file has (its file, another program on the file,
# raw SQLite tables) or whose server dialect is not finished: they run on SQLite only until the
# engine work is done. Listed here so the gap stays visible.
pg_pending='platform_tst_busywait|platform_tst_report|platform_tst_widgets_editors|platform_tst_widgets_grid'
pg_pending+='|business_tst_items|business_tst_newoperate|customers_tst_custlist|customers_tst_newcust'
pg_pending+='|shell_tst_backup|shell_tst_startup|envelopes_tst_frame|envelopes_tst_recipients|apps_tst_orvanewiring'
echo "(not yet on PostgreSQL: ${pg_pending//|/, })"
# Every program folder gets a schema of its own on the one server.
if ! CRM_DB_ENGINE=postgres CRM_PG_SCHEMA=per-folder QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j"$(nproc)" -L data -E "^(${pg_pending})\$"; then
  echo "*** Failures above came from the PostgreSQL engine." >&2
  status=1
fi
exit $status
