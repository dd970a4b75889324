#!/bin/bash
# Starts nginx with the shipped configuration (tools/mapservice/nginx) in
# front of two map services sharing one cache, all on loopback, the way
# hermetic_run starts a map service; the port written is nginx's:
#   nginx_front.sh MAPSERVICE CONF --cache DIR --host ADDRESS --port 0 --port-file FILE [SERVICE OPTIONS]
# Stopped by SIGTERM, it stops them and says how the requests were answered.
set -u
exe=$1
conf=$2
shift 2
cache="" port_file=""
others=()  # passed on to the services (--city ...)
while [ $# -gt 0 ]; do
    case $1 in
        --cache) cache=$2; shift ;;
        --port-file) port_file=$2; shift ;;
        --host | --port) shift ;;
        *) others+=("$1") ;;
    esac
    shift
done
[ -n "$cache" ] && [ -n "$port_file" ] || { echo "nginx_front: --cache and --port-file are needed" >&2; exit 2; }
work="$cache/nginx-front"
rm -rf "$work"
mkdir -p "$work/temp"
pids=()
stop() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait
    # The access log: one line per request, the upstream "-" when nginx answered from the cache.
    local files services
    files=$(awk '$3 == "-" && $2 == 200' "$work/access.log" | wc -l)
    services=$(awk '$3 != "-" {print $3}' "$work/access.log" | sort -u | wc -l)
    echo "nginx front: $files tiles and pictures from the cache," \
        "$(awk '$3 != "-"' "$work/access.log" | wc -l) requests to $services services" >&2
    exit 0
}
trap stop TERM INT

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

for n in 1 2; do
    "$exe" --cache "$cache" --host 127.0.0.1 --port 0 --port-file "$work/service$n.port" ${others[@]+"${others[@]}"} &
    pids+=($!)
done
for n in 1 2; do
    for _ in $(seq 1 1200); do
        [ -s "$work/service$n.port" ] && break
        sleep 0.1
    done
    [ -s "$work/service$n.port" ] || { echo "nginx_front: service $n did not start" >&2; stop; }
done
port=$(free_port)
sed -e "s|127.0.0.1:8081|127.0.0.1:$(cat "$work/service1.port")|" \
    -e "s|127.0.0.1:8082|127.0.0.1:$(cat "$work/service2.port")|" \
    -e "s|listen 127.0.0.1:8080|listen 127.0.0.1:$port|" \
    -e "s|root /var/cache/controlroom-maps/static|root $cache/static|" "$conf" >"$work/mapservice.conf"
cat >"$work/nginx.conf" <<END
daemon off;
worker_processes 1;
pid $work/nginx.pid;
error_log $work/error.log warn;
events { worker_connections 512; }
http {
    log_format front '\$uri \$status \$upstream_addr';
    access_log $work/access.log front;
    client_body_temp_path $work/temp/body;
    proxy_temp_path $work/temp/proxy;
    fastcgi_temp_path $work/temp/fastcgi;
    uwsgi_temp_path $work/temp/uwsgi;
    scgi_temp_path $work/temp/scgi;
    include $work/mapservice.conf;
}
END
nginx -p "$work" -c "$work/nginx.conf" &
pids+=($!)
for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done
(exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "nginx_front: nginx did not start: $(cat "$work/error.log")" >&2; stop; }
echo "$port" >"$port_file.tmp"
mv "$port_file.tmp" "$port_file"
echo "nginx front: listening on 127.0.0.1:$port" >&2
wait
