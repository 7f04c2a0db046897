#!/bin/bash
# The far end of a serial line for the transport server's tests: a Linux
# pseudo-terminal behind COM<n> of a Wine prefix, with lrzsz's sender or a
# second such port behind it (joined by socat). A Windows test starts it
# through Wine, which runs native programs but hands back no process handle,
# so it reports through files in its folder DIR:
#   DIR/ready          the port can be opened
#   DIR/sender.status  the sender's exit status, once it has ended by itself
#   DIR/stty.txt       (stty) the line's settings as Linux sees them
#   DIR/ended          the peer is gone and its links are removed
#   DIR/peer.log       what socat and the sender said
# It stops when DIR/stop appears (killing a running sender on the spot, as a
# receiver that loses power would) and after two minutes at the latest.
#
#   serial_peer.sh DIR PREFIX N send PROTOCOL FILE...
#       PROTOCOL xmodem-1k        sx -k: 1K blocks (128 at the tail), CRC
#                xmodem-checksum  sx without the receiver's 'C' (it never
#                                 reaches the sender), so it waits for NAK and
#                                 sends 128-byte blocks with the 8-bit sum
#                ymodem           sb -k -f: a batch of 1K blocks, the names as given
#       FILEs are relative to DIR.
#   serial_peer.sh DIR PREFIX N pair M
#       COM<n> and COM<m> joined, bytes passed both ways
#   serial_peer.sh DIR PREFIX N stty
#       writes `stty -a` of COM<n> to DIR/stty.txt and ends
#
# COM<n> of PREFIX is dosdevices/com<n> -> serial-ports/com<n> -> the
# pseudo-terminal: the prefix's port configuration names serial-ports/com<n>
# for the ports it registers (scripts/env.sh), and Wine sets the dosdevices
# link to it again whenever it starts its devices.
set -u

if [ "$1" = --sender ]; then
    # Run by socat with the line on stdin and stdout.
    dir=$2 protocol=$3
    shift 3
    cd "$dir" || exit 100
    case $protocol in
        xmodem-1k) sx -k "$@" ;;
        xmodem-checksum) sx "$@" < <(stdbuf -o0 tr -d C) ;;
        ymodem) sb -k -f "$@" ;;
        *) exit 101 ;;
    esac
    status=$?
    echo "$status" > "$dir/sender.status.tmp" && mv "$dir/sender.status.tmp" "$dir/sender.status"
    exit "$status"
fi

# The folder without links on the way: Wine's own paths pass through
# "dosdevices/c:", and socat takes a ':' in its arguments for a separator.
dir=$(cd "$1" && pwd -P) prefix=$2 number=$3 mode=$4
shift 4
exec </dev/null >"$dir/peer.log" 2>&1

port_link() { echo "$prefix/serial-ports/com$1"; }

if [ "$mode" = stty ]; then
    stty -F "$(port_link "$number")" -a > "$dir/stty.tmp" && mv "$dir/stty.tmp" "$dir/stty.txt"
    exit
fi

mkdir -p "$prefix/serial-ports"
numbers=("$number")
[ "$mode" = pair ] && numbers+=("$1")
for n in "${numbers[@]}"; do
    [ "$(readlink "$prefix/dosdevices/com$n")" = "$(port_link "$n")" ] ||
        ln -sfn "$(port_link "$n")" "$prefix/dosdevices/com$n"
done

# Each background job in a process group of its own: a stop kills socat
# with the sender it runs.
set -m
case $mode in
    send) socat -d -d pty,link="$(port_link "$number")",rawer,wait-slave \
              EXEC:"/bin/bash $0 --sender $dir $*" & ;;
    pair) socat -d -d pty,link="$(port_link "$number")",rawer pty,link="$(port_link "$1")",rawer & ;;
    *) echo "unknown mode $mode"; : > "$dir/ended"; exit 2 ;;
esac
peer=$!

# Each pseudo-terminal is held open as the controlling terminal of a
# session of its own. Otherwise the wineserver, which opens it for the
# Windows side and leads a session without a terminal, would take it as its
# own and be sent SIGHUP when socat closes it.
holders=()
hold() {
    setsid bash -c 'exec 3<>"$1" && echo $$ > "$2.tmp" && mv "$2.tmp" "$2" && exec sleep 300' \
        hold "$1" "$dir/holder.$2" &
}

deadline=$((SECONDS + 120))
while [ ! -e "$dir/stop" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$peer" 2>/dev/null; do
    if [ ! -e "$dir/ready" ]; then
        ready=1
        for n in "${numbers[@]}"; do
            if [ ! -e "$dir/holder.$n" ]; then
                ready=
                [ -L "$(port_link "$n")" ] && [ ! -e "$dir/holding.$n" ] && : > "$dir/holding.$n" && hold "$(port_link "$n")" "$n"
            fi
        done
        [ -n "$ready" ] && : > "$dir/ready"
    fi
    sleep 0.05
done
kill -9 -- "-$peer" 2>/dev/null
for n in "${numbers[@]}"; do
    [ -e "$dir/holder.$n" ] && kill -9 "$(cat "$dir/holder.$n")" 2>/dev/null
    [ -L "$(port_link "$n")" ] && rm -f "$(port_link "$n")"
done
wait 2>/dev/null
: > "$dir/ended"
