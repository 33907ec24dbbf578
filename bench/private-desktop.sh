# Sourced by the scripts that start the app on a display of its own: an Xvfb
# server, a private session bus, a tray host and a sound server, all ended
# when the script exits, which also removes the caller's private folder
# "$work". The caller sets XDG_RUNTIME_DIR to a private folder first: the
# sound server listens where a desktop's does, in that folder.
# TALVO_BENCH_DISPLAY names the display (":126"); a free one is picked otherwise.
display=${TALVO_BENCH_DISPLAY:-":$((200 + RANDOM % 300))"}
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY PULSE_SERVER PULSE_RUNTIME_PATH
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -S /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
# Every desktop has a sound server, and what the app does with it at a start
# (connecting, asking for the default microphone) is part of that start:
# PulseAudio on the private runtime folder's own socket, found by the client
# library as a user's is, with a null sink as the speakers and a null source
# as the microphone, both the defaults.
for tool in pulseaudio pactl; do
  command -v "$tool" >/dev/null || { echo "missing $tool (packages pulseaudio, pulseaudio-utils)" >&2; exit 2; }
done
pulse=$XDG_RUNTIME_DIR/pulse
mkdir -p "$pulse"
PULSE_RUNTIME_PATH=$pulse pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no --system=no \
  --log-level=error --log-target=stderr -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1" \
  -L "module-null-sink sink_name=speakers" -L "module-null-source source_name=microphone" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "the private audio server does not answer" >&2; exit 1; }
pactl set-default-sink speakers && pactl set-default-source microphone
trayer --edge top --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
pids+=($!)
sleep 1
