#!/usr/bin/env bash
# Throwaway PostgreSQL 15 server for the server data-set tests; meant to be sourced.
#   pg_server_start   initdb into a temporary folder as an unprivileged user, listen on a Unix
#                     socket in that folder only, export HOSTIVA_TEST_PG_* for the tests
#   pg_server_stop    stop it and remove the folder (safe to call twice)
#   pg_foreign_server_start [LOCALE], pg_foreign_server_stop
#                     the same for a second server of another locale (HOSTIVA_TEST_PG_FOREIGN_*)
pg_bin=/usr/lib/postgresql/15/bin

pg_as() {
    local user=$1
    shift
    if [ "$user" = "$(id -un)" ]; then "$@"; else runuser -u "$user" -- "$@"; fi
}

# Makes a server of the locale in a new folder, sets pg_made_dir to it and exports the server's
# address for the tests as <prefix>SOCKET, <prefix>USER and <prefix>PASSWORD.
pg_server_make() {
    local locale=$1 prefix=$2
    pg_made_dir=
    [ -x "$pg_bin/initdb" ] || { echo "pg-server: PostgreSQL 15 is not installed" >&2; return 1; }
    pg_made_dir=$(mktemp -d /tmp/hostiva-pg.XXXXXX)
    # The server refuses to run as root: as root it runs as nobody.
    local owner
    owner=$(id -un)
    [ "$(id -u)" = 0 ] && owner=nobody
    chown "$owner" "$pg_made_dir"
    chmod 755 "$pg_made_dir"
    local password
    password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s\n' "$password" > "$pg_made_dir/pw"
    chown "$owner" "$pg_made_dir/pw"
    pg_as "$owner" "$pg_bin/initdb" -D "$pg_made_dir/data" -U hostiva --auth=scram-sha-256 \
        --pwfile="$pg_made_dir/pw" -E UTF8 --locale="$locale" >"$pg_made_dir/initdb.log" 2>&1 ||
        { cat "$pg_made_dir/initdb.log" >&2; return 1; }
    rm -f "$pg_made_dir/pw"
    pg_as "$owner" "$pg_bin/pg_ctl" -D "$pg_made_dir/data" -l "$pg_made_dir/server.log" -w \
        -o "-c listen_addresses='' -k $pg_made_dir -c fsync=off -c max_connections=200" start >/dev/null ||
        { cat "$pg_made_dir/server.log" >&2; return 1; }
    export "${prefix}SOCKET=$pg_made_dir" "${prefix}USER=hostiva" "${prefix}PASSWORD=$password"
}

# Stops the server of the folder and removes the folder.
pg_server_remove() {
    local dir=$1
    [ -n "$dir" ] && [ -d "$dir" ] || return 0
    [ -d "$dir/data" ] && pg_as "$(stat -c %U "$dir/data")" "$pg_bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}

# The folder is noted also when the server did not start, so that stop removes it.
pg_server_start() {
    local rc=0
    pg_server_make C.UTF-8 HOSTIVA_TEST_PG_ || rc=1
    pg_dir=$pg_made_dir
    return $rc
}

pg_server_stop() {
    pg_server_remove "${pg_dir:-}"
    pg_dir=
}

# A second server initialised with another locale (zh_CN.UTF-8 unless named), so that tests
# show that catalogs order and compare texts alike whatever the server's locale.
pg_foreign_server_start() {
    local rc=0
    pg_server_make "${1:-zh_CN.UTF-8}" HOSTIVA_TEST_PG_FOREIGN_ || rc=1
    pg_foreign_dir=$pg_made_dir
    return $rc
}

pg_foreign_server_stop() {
    pg_server_remove "${pg_foreign_dir:-}"
    pg_foreign_dir=
}
