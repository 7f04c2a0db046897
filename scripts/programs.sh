# What run.sh and screenshot.sh need to know per program (sourced after
# env.sh). Add a program here when it can be started.

# Builds the given targets of the x86_64 build; configures and builds all
# three builds first when the x86_64 build does not exist yet.
build_targets() {
    if [ ! -f "$SUITE_BUILD/x86_64/build.ninja" ]; then
        "$SUITE_ROOT/scripts/build.sh" >&2
    fi
    cmake --build "$SUITE_BUILD/x86_64" --target "$@" >&2
}

# Builds the given targets of the native build (the simulated receiver).
build_native_targets() {
    if [ ! -f "$SUITE_BUILD/native/build.ninja" ]; then
        "$SUITE_ROOT/scripts/build.sh" >&2
    fi
    cmake --build "$SUITE_BUILD/native" --target "$@" >&2
}

# The caption of the program's main window.
program_caption() {
    case $1 in
        TRANZO) echo "Roraz Eraruvuvo" ;;
        *) return 1 ;;
    esac
}

# Whether the program's first start has something to prepare (the Wine
# prefix, demo data): true when it has.
program_needs_preparing() {
    [ -f "$WINEPREFIX/system.reg" ] || return 0
    case $1 in
        TRANZO) [ -f "$WINEPREFIX/drive_c/DEMO/TRANZO/BBASEA16.089" ] || return 0 ;;
        KARGO32) [ -f "$WINEPREFIX/drive_c/DEMO/KARGO32/SOURCE/ramdump.hos" ] || return 0 ;;
    esac
    return 1
}

# Prepares the folder the program starts in and prints its path; prints
# nothing when the program starts in the caller's directory.
# TRANZO: it starts in the demo folder C:\DEMO\TRANZO of the Wine prefix,
# which holds a raw set and a RINEX set of a simulated sky written by our
# own fixture builders (tranzo/demo).
program_workdir() {
    case $1 in
        TRANZO)
            local dir=$WINEPREFIX/drive_c/DEMO/TRANZO
            if [ ! -f "$dir/BBASEA16.089" ]; then
                build_targets tranzo_demo_data
                mkdir -p "$dir"
                (cd "$dir" && "$WINE64" "$SUITE_BUILD/x86_64/bin/tranzo_demo_data.exe" >&2)
            fi
            echo "$dir"
            ;;
    esac
}

# Writes the first settings of the program that runs from `folder` (its own
# settings file lies beside it), unless it has some already.
# TRANZO: both pages read C:\DEMO\TRANZO and write into its subfolder
# CONVERTED, so that no conversion writes over a demo file.
program_first_settings() {  # PROGRAM FOLDER
    case $1 in
        TRANZO)
            [ -f "$2/TRANZO.CFG" ] && return 0
            build_targets tranzo_demo_data
            (cd "$WINEPREFIX/drive_c/DEMO/TRANZO" &&
                "$WINE64" "$SUITE_BUILD/x86_64/bin/tranzo_demo_data.exe" "$(wine_path "$2/TRANZO.CFG")" >&2)
            ;;
    esac
}

# KARGO32's demo: the folder C:\DEMO\KARGO32 of the prefix, the destination
# it opens in its PC pane (DOWNLOAD.LOG there lists what it writes), with
# SOURCE below it holding a memory image and, in SOURCE\SESSIONS, a
# session's files for "PC Drive" (kargo32/demo; missing files are written
# again at each start).
# Prints the folder's host path.
kargo32_demo_folder() {
    local dir=$WINEPREFIX/drive_c/DEMO/KARGO32
    build_targets kargo32_demo_data
    mkdir -p "$dir"
    "$WINE64" "$SUITE_BUILD/x86_64/bin/kargo32_demo_data.exe" 'C:\DEMO\KARGO32' >&2
    echo "$dir"
}

# KARGO32's first settings, written into KARGO32.INI in `folder` unless it
# exists: the receiver's port and speed offered first, and SOURCE as the
# folder "PC Drive" opens.
kargo32_first_settings() {  # FOLDER PORT
    [ -f "$1/KARGO32.INI" ] && return 0
    printf '[General]\r\nCOM=%d\r\nBaud rate=9600\r\n[PCLeft]\r\nCurrentDir=C:\\DEMO\\KARGO32\\SOURCE\r\n' \
        "$(($2 - 1))" > "$1/KARGO32.INI"
}

# Starts the simulated receiver (a file-system receiver holding one session,
# sitea16.089, and notes.txt, answering at 9600 bits/s) on COM<port> of the
# prefix, its control files in `control`; waits until it is ready. Prints
# its process id.
kargo32_start_receiver() {  # PORT CONTROL-FOLDER
    build_native_targets kargo32_simulated_receiver
    mkdir -p "$2"
    rm -f "$2/ready" "$2/stop" "$2/ended"
    "$SUITE_BUILD/native/bin/kargo32_simulated_receiver" --prefix "$WINEPREFIX" --port "$1" --baud 9600 \
        --control "$2" --lifetime 0 >/dev/null 2>&1 </dev/null &
    local receiver=$!
    for _ in $(seq 100); do [ -f "$2/ready" ] && break; sleep 0.1; done
    [ -f "$2/ready" ] || { echo "the simulated receiver did not start" >&2; kill "$receiver" 2>/dev/null; return 1; }
    echo "$receiver"
}

# Starts Xvfb on a display of its own (it picks a free number and reports it
# into FOLDER/display), exports DISPLAY and leaves its process id in $xvfb.
start_virtual_display() {  # FOLDER
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$1/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$1/display")
}

# A host path as Wine shows it: inside the prefix's drive C: as C:, else on
# drive Z:.
wine_path() {
    local path=$1 drive=Z:
    case $path in
        "$WINEPREFIX"/drive_c/*) path=/${path#"$WINEPREFIX"/drive_c/}; drive=C: ;;
    esac
    path=${path//\//\\}
    echo "$drive$path"
}
