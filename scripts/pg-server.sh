#!/usr/bin/env bash
# Throwaway PostgreSQL 15 server for the server data-set tests; meant to be sourced.
#   pg_server_start   initdb into a temporary folder as an unprivileged user, listen on a Unix
#                     socket in that folder only, export HOSTIVA_TEST_PG_* for the tests
#   pg_server_stop    stop it and remove the folder (safe to call twice)
pg_bin=/usr/lib/postgresql/15/bin

pg_as() {
    local user=$1
    shift
    if [ "$user" = "$(id -un)" ]; then "$@"; else runuser -u "$user" -- "$@"; fi
}

pg_server_start() {
    [ -x "$pg_bin/initdb" ] || { echo "pg-server: PostgreSQL 15 is not installed" >&2; return 1; }
    pg_dir=$(mktemp -d /tmp/hostiva-pg.XXXXXX)
    # The server refuses to run as root: as root it runs as nobody.
    local owner
    owner=$(id -un)
    [ "$(id -u)" = 0 ] && owner=nobody
    chown "$owner" "$pg_dir"
    chmod 755 "$pg_dir"
    local password
    password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s\n' "$password" > "$pg_dir/pw"
    chown "$owner" "$pg_dir/pw"
    pg_as "$owner" "$pg_bin/initdb" -D "$pg_dir/data" -U hostiva --auth=scram-sha-256 \
        --pwfile="$pg_dir/pw" -E UTF8 --locale=C.UTF-8 >"$pg_dir/initdb.log" 2>&1 ||
        { cat "$pg_dir/initdb.log" >&2; return 1; }
    rm -f "$pg_dir/pw"
    pg_as "$owner" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w \
        -o "-c listen_addresses='' -k $pg_dir -c fsync=off -c max_connections=200" start >/dev/null ||
        { cat "$pg_dir/server.log" >&2; return 1; }
    export HOSTIVA_TEST_PG_SOCKET=$pg_dir HOSTIVA_TEST_PG_USER=hostiva \
        HOSTIVA_TEST_PG_PASSWORD=$password
}

pg_server_stop() {
    [ -n "${pg_dir:-}" ] && [ -d "$pg_dir" ] || return 0
    pg_as "$(stat -c %U "$pg_dir/data")" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$pg_dir"
    pg_dir=
}
