# Shared by `./play --web` and `./test --web`: the web toolchain, the source packages of SDL2
# and Bullet, and the build into build-web/ (the page's files in build-web/site/).
CHIMERA_WEB_DIR=${CHIMERA_WEB_DIR:-build-web}
# The toolchain's scripts find their node modules (acorn) there.
export NODE_PATH=/usr/share/nodejs

# Debian's source packages need a deb-src entry for the archive the machine installs from.
chimera_web_source_entry() {
    local list=/etc/apt/sources.list.d/chimera-web-src.sources uris suites
    apt-get indextargets --no-release-info 2>/dev/null | grep -q '^Identifier: Sources' && return 0
    uris=$(grep -h -m1 '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}')
    [ -n "$uris" ] || uris=$(grep -h -m1 -E '^deb ' /etc/apt/sources.list 2>/dev/null | awk '{print $2}')
    [ -n "$uris" ] || { echo "web: no Debian archive found in apt's sources" >&2; return 1; }
    if [ "$(id -u)" != 0 ]; then
        echo "web: apt has no source packages; as root add $list with: Types: deb-src / URIs: $uris / Suites: bookworm / Components: main, then apt-get update" >&2
        return 1
    fi
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uris" >"$list"
    apt-get update -qq >&2
}

# Unpacks the source package $1 into $CHIMERA_WEB_DIR/sources/ once; prints its folder.
chimera_web_source() {
    local pkg=$1 dir="$CHIMERA_WEB_DIR/sources" found
    mkdir -p "$dir"
    found=$(find "$dir" -maxdepth 1 -type d -name "$2-*" | head -n1)
    if [ -z "$found" ]; then
        chimera_web_source_entry || return 1
        (cd "$dir" && apt-get source -qq "$pkg" >/dev/null 2>"$pkg.log") ||
            { cat "$dir/$pkg.log" >&2; echo "web: apt-get source $pkg failed" >&2; return 1; }
        found=$(find "$dir" -maxdepth 1 -type d -name "$2-*" | head -n1)
    fi
    [ -n "$found" ] || { echo "web: no $pkg source folder in $dir" >&2; return 1; }
    (cd "$found" && pwd)
}

# Configures and builds the page's game (and the engine's tests with `all`).
chimera_web_build() {
    local target=${1:-chimera-web} sdl bullet
    chimera_need_packages "${CHIMERA_WEB_PACKAGES[@]}" || return 1
    sdl=$(chimera_web_source libsdl2 libsdl2) || return 1
    bullet=$(chimera_web_source bullet bullet) || return 1
    mkdir -p "$CHIMERA_WEB_DIR"
    emcmake cmake -S . -B "$CHIMERA_WEB_DIR" -DCMAKE_BUILD_TYPE=Release \
        -DCHIMERA_SDL2_SOURCE="$sdl" -DCHIMERA_BULLET_SOURCE="$bullet" \
        -DCHIMERA_BATCH_BUILD="${CHIMERA_BATCH_BUILD:-OFF}" >"$CHIMERA_WEB_DIR/configure.log" 2>&1 ||
        { tail -n 30 "$CHIMERA_WEB_DIR/configure.log" >&2; echo "web: configure failed" >&2; return 1; }
    cmake --build "$CHIMERA_WEB_DIR" -j "$CHIMERA_JOBS" --target "$target"
}

# playwright-core from the npm registry, into the build folder (tests/web/browser.mjs loads it).
# The newest that runs on Debian 12's node 18.
CHIMERA_PLAYWRIGHT_VERSION=1.61.1
chimera_web_playwright() {
    local dir="$CHIMERA_WEB_DIR/node"
    [ -f "$dir/node_modules/playwright-core/package.json" ] &&
        grep -q "\"version\": \"$CHIMERA_PLAYWRIGHT_VERSION\"" "$dir/node_modules/playwright-core/package.json" &&
        return 0
    command -v npm >/dev/null || chimera_need_packages npm || return 1
    mkdir -p "$dir"
    [ -f "$dir/package.json" ] || echo '{"private": true}' >"$dir/package.json"
    (cd "$dir" && npm install --no-audit --no-fund "playwright-core@$CHIMERA_PLAYWRIGHT_VERSION" \
        >npm.log 2>&1) ||
        { tail -n 20 "$dir/npm.log" >&2; echo "web: npm could not install playwright-core (the log is $dir/npm.log)" >&2; return 1; }
}

# The download a phone makes, gzipped: the page, its script, the wasm and the data.
chimera_web_sizes() {
    local site="$CHIMERA_WEB_DIR/site" f total=0 size
    for f in index.html chimera-page.js chimera.js chimera.wasm chimera.data; do
        size=$(gzip -9 -c "$site/$f" | wc -c)
        total=$((total + size))
        printf '%-16s %9d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$site/$f")" "$size"
    done
    printf 'download         %8d bytes gzipped\n' "$total"
}
