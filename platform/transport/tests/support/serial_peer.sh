#!/bin/bash
# The far end of a serial line for the transport server's tests: a Linux
# pseudo-terminal linked into the Wine prefix as a COM port, with lrzsz's
# sender or a second terminal behind it (joined by socat). A Windows test
# starts it through Wine, which runs native programs but hands back no
# process handle, so it reports through files in its folder DIR:
#   DIR/ready          the link exists (the port can be opened)
#   DIR/sender.status  the sender's exit status, once it has ended by itself
#   DIR/stty.txt       (stty) the line's settings as Linux sees them
#   DIR/ended          the peer is gone and its links are removed
#   DIR/peer.log       what socat and the sender said
# It stops when DIR/stop appears (killing a running sender on the spot, as a
# receiver that loses power would) and after two minutes at the latest.
#
#   serial_peer.sh DIR LINK send PROTOCOL FILE...
#       PROTOCOL xmodem-1k        sx -k: 1K blocks (128 at the tail), CRC
#                xmodem-checksum  sx without the receiver's 'C' (it never
#                                 reaches the sender), so it waits for NAK and
#                                 sends 128-byte blocks with the 8-bit sum
#                ymodem           sb -k -f: a batch of 1K blocks, the names as given
#       FILEs are relative to DIR. The sender starts when the port is opened.
#   serial_peer.sh DIR LINK pair LINK2
#       two linked pseudo-terminals, bytes passed both ways
#   serial_peer.sh DIR LINK stty
#       writes `stty -a` of LINK to DIR/stty.txt and ends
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
dir=$(cd "$1" && pwd -P) link=$2 mode=$3
shift 3
exec </dev/null >"$dir/peer.log" 2>&1

if [ "$mode" = stty ]; then
    stty -F "$link" -a > "$dir/stty.tmp" && mv "$dir/stty.tmp" "$dir/stty.txt"
    exit
fi

# Each background job in a process group of its own: a stop kills socat
# with the sender it runs.
set -m
links=("$link")
case $mode in
    send) socat -d -d pty,link="$link",rawer,wait-slave EXEC:"/bin/bash $0 --sender $dir $*" & ;;
    pair) links+=("$1")
          socat -d -d pty,link="$link",rawer pty,link="$1",rawer & ;;
    *) echo "unknown mode $mode"; : > "$dir/ended"; exit 2 ;;
esac
peer=$!

deadline=$((SECONDS + 120))
while [ ! -e "$dir/stop" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$peer" 2>/dev/null; do
    if [ ! -e "$dir/ready" ]; then
        ready=1
        for l in "${links[@]}"; do [ -L "$l" ] || ready=; done
        [ -n "$ready" ] && : > "$dir/ready"
    fi
    sleep 0.05
done
kill -9 -- "-$peer" 2>/dev/null
wait "$peer" 2>/dev/null
for l in "${links[@]}"; do [ -L "$l" ] && rm -f "$l"; done
: > "$dir/ended"
