# Sourced by the runners that publish with the maker's tool and serve the result: a scratch
# folder ($work, removed at exit) and `serve_folder PUBLISH DIR`, which serves DIR with
# `publish serve` on a free local port, kills it at exit, and sets $port.
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
serve_folder() {
  "$1" serve --dir "$2" --port-file "$work/port" &
  server=$!
  for _ in $(seq 100); do
    [ -s "$work/port" ] && break
    sleep 0.05
  done
  [ -s "$work/port" ] || { echo "$(basename "$0"): the server did not start" >&2; exit 1; }
  port=$(cat "$work/port")
}
