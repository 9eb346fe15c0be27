#!/usr/bin/env bash
# Stops and removes every throwaway PostgreSQL cluster of the store tests whose test process is gone (a run that
# crashed before it could stop its own). Clusters of running tests are left alone.
set -u
for folder in /tmp/pelmora-pg-*; do
  [ -f "$folder/owner.pid" ] || continue
  owner=$(cat "$folder/owner.pid")
  kill -0 "$owner" 2>/dev/null && continue
  if [ -f "$folder/data/postmaster.pid" ]; then
    server=$(head -1 "$folder/data/postmaster.pid")
    echo "stopping the stray cluster in $folder (server $server)"
    kill -QUIT "$server" 2>/dev/null
  fi
  rm -rf "$folder"
done
exit 0
