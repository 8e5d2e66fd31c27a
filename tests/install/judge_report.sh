# Sourced by the install and package tests, which define fail(): judges what the driver plugin
# reported on stderr in one run of the installed program.
# judge_report LABEL STDERR_FILE yes|no   (is the sound module installed?)
judge_report() {
    local label=$1 stderr=$2 sound=$3
    local report
    report=$(grep '^driver: ' "$stderr" || true)
    ! grep -q '^driver: FAIL' <<<"$report" || fail "$label: the driver found a fault"
    for line in 'main window 564x638' 'worksheet operands in range 100' 'wrong frames shown 7' \
        "sound module loaded $sound" 'print button shown' 'preview opened "打印窗口"' \
        'preview closed'; do
        grep -qx "driver: $line" <<<"$report" || fail "$label: no driver line matching '$line'"
    done

    # The preview must show the snapshot just taken, as large as the window at least, and like it.
    local picture width height difference
    picture=$(sed -En 's/^driver: preview picture ([0-9]+)x([0-9]+) difference ([0-9.]+)$/\1 \2 \3/p' \
        <<<"$report")
    [ -n "$picture" ] || fail "$label: the preview showed no picture"
    read -r width height difference <<<"$picture"
    [ "$width" -ge 564 ] && [ "$height" -ge 638 ] ||
        fail "$label: the preview picture is ${width}x${height}"
    awk -v d="$difference" 'BEGIN { exit !(d < 6) }' ||
        fail "$label: the preview picture differs from the window by $difference per channel"
}
