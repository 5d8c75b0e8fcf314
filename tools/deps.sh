# Shared by ./test and ./play: installs the Debian packages the build needs.
# As root it runs apt-get; otherwise it prints the command to run and fails.
chimera_need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "installing: ${missing[*]}" >&2
        apt-get update -qq >&2 &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
    else
        echo "missing packages; run: sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}

CHIMERA_BUILD_PACKAGES=(cmake make g++ pkg-config libglm-dev libbullet-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libstb-dev fonts-dejavu-core libgl1-mesa-dri libgl-dev libegl-dev libopengl-dev)
# The window tests run in a virtual display.
CHIMERA_TEST_PACKAGES=(xvfb xauth)
CHIMERA_JOBS=${CHIMERA_JOBS:-$(nproc 2>/dev/null || echo 2)}
# The web build (tools/web.sh) and its browser tests; npm too, unless node came with its own.
CHIMERA_WEB_PACKAGES=(emscripten nodejs dpkg-dev libglm-dev nlohmann-json3-dev libstb-dev
    fonts-dejavu-core googletest)
CHIMERA_WEB_TEST_PACKAGES=(chromium)

# The packages `./test MODE` needs (normal, sanitize, fuzz, web or soak), one per line.
chimera_test_packages() {
    case "$1" in
    web) printf '%s\n' "${CHIMERA_WEB_PACKAGES[@]}" "${CHIMERA_WEB_TEST_PACKAGES[@]}" ;;
    *)
        printf '%s\n' "${CHIMERA_BUILD_PACKAGES[@]}" "${CHIMERA_TEST_PACKAGES[@]}" mono-mcs \
            mono-runtime python3
        case "$1" in sanitize | fuzz) printf '%s\n' clang-14 libclang-rt-14-dev ;; esac
        ;;
    esac
}
