# Wine environment for running Tapwright and its tests. Source it (bash); it returns non-zero when Wine is missing.
#
# Exports:
#   TAPWRIGHT_WINE_LOADER  the 64-bit Wine loader (wine64; Debian keeps it in /usr/lib/wine, off the PATH)
#   TAPWRIGHT_WINESERVER   the wineserver that belongs to it
#   WINEDEBUG, WINEDLLOVERRIDES  quiet Wine, no Mono or Gecko installer, nothing written to the user's menus
#   LANG, LC_ALL           ja_JP.UTF-8: Wine then reports code page 932 and renders Japanese text
# WINEPREFIX and DISPLAY are left to the caller (tools/wine-fixture.sh records them for the tests).
#
# Defines tapwright_start_xvfb FOLDER: starts a private Xvfb on a free display, exports DISPLAY and sets
# TAPWRIGHT_XVFB_PID; FOLDER keeps its pid (xvfb.pid), display number (display) and log (xvfb.log).

tapwright_start_xvfb() {
  local folder=$1 display=
  : >"$folder/display"
  # Xvfb writes its display number to descriptor 3 once it accepts clients. The shell records its own pid
  # before becoming Xvfb, which is Xvfb's pid whether or not setsid had to fork.
  setsid sh -c 'echo $$ >"$1"; exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp' sh "$folder/xvfb.pid" \
    3>"$folder/display" </dev/null >"$folder/xvfb.log" 2>&1 &
  for _ in $(seq 100); do
    display=$(tr -d '[:space:]' <"$folder/display")
    [ -n "$display" ] && break
    sleep 0.1
  done
  TAPWRIGHT_XVFB_PID=$(cat "$folder/xvfb.pid" 2>/dev/null)
  [ -n "$display" ] || return 1
  export DISPLAY=:$display
}

tapwright_find_wine() {
  local candidate
  TAPWRIGHT_WINE_LOADER=
  for candidate in "$(command -v wine64 2>/dev/null)" /usr/lib/wine/wine64 /usr/lib64/wine/wine64 \
                   /opt/wine-stable/bin/wine64 "$(command -v wine 2>/dev/null)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      TAPWRIGHT_WINE_LOADER=$candidate
      break
    fi
  done
  if [ -z "$TAPWRIGHT_WINE_LOADER" ]; then
    echo "wine-env.sh: no Wine loader found (install the wine64 package)" >&2
    return 1
  fi

  # The server next to the loader first: Debian's wineserver there is a wrapper that ends the server at once
  # when its last client leaves, and the binary beside it takes our own options unchanged.
  local folder
  folder=$(dirname "$(readlink -f "$TAPWRIGHT_WINE_LOADER")")
  TAPWRIGHT_WINESERVER=
  for candidate in "$folder/wineserver64" "$folder/wineserver" "$(command -v wineserver64 2>/dev/null)" \
                   "$(command -v wineserver 2>/dev/null)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      TAPWRIGHT_WINESERVER=$candidate
      break
    fi
  done
  if [ -z "$TAPWRIGHT_WINESERVER" ]; then
    echo "wine-env.sh: no wineserver found next to $TAPWRIGHT_WINE_LOADER" >&2
    return 1
  fi
}

if tapwright_find_wine; then
  unset -f tapwright_find_wine
  export TAPWRIGHT_WINE_LOADER TAPWRIGHT_WINESERVER
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
  export LANG=ja_JP.UTF-8
  export LC_ALL=ja_JP.UTF-8
else
  unset -f tapwright_find_wine
  false
fi
