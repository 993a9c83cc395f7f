# Shared by ./play and ./check: installs the missing Debian packages and builds a preset.
# Sourced, not run.

vantrel_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

vantrel_missing_packages() {
    local pkg missing=()
    while read -r pkg; do
        pkg="${pkg%%#*}"; pkg="${pkg// /}"
        [ -z "$pkg" ] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$vantrel_root/tools/packages.txt"
    echo "${missing[@]}"
}

# Installs what tools/packages.txt lists and the machine lacks, through sudo when not root.
vantrel_install() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "This machine has no apt. Vantrel needs these Debian 12 packages (or their equivalents):" >&2
        grep -v '^#' "$vantrel_root/tools/packages.txt" | tr '\n' ' ' >&2; echo >&2
        return 1
    fi
    local missing
    missing="$(vantrel_missing_packages)"
    [ -z "$missing" ] && return 0
    echo "Installing missing packages: $missing"
    local as=()
    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Please install as root: apt-get install $missing" >&2
            return 1
        fi
        as=(sudo)
    fi
    "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# vantrel_build PRESET [TARGET...]: configures once, then builds with progress showing.
vantrel_build() {
    local preset="$1"; shift
    local dir="$vantrel_root/build"
    [ "$preset" != release ] && dir="$vantrel_root/build-$preset"
    if [ ! -f "$dir/build.ninja" ]; then
        cmake --preset "$preset" -S "$vantrel_root" >/dev/null || return 1
    fi
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$dir" "${targets[@]}" -j "$(nproc)"
}
