# Sourced by the README commands: installs the Debian packages the build needs
# when they are missing, then configures and builds with VELMARK_JOBS parallel
# jobs (default: all cores).

# clang, its runtime libraries and llvm (for llvm-symbolizer) serve the fuzzing;
# liblzma and xz the benchmark's compressed trace; nlohmann-json3-dev writes
# and reads the motion lab's JSON rows; NLopt is the motion tuner's optimizer;
# pagmo2 the walk tuner's evolution strategy; ODE the practice server's
# physics; cpp-httplib the viewer's live view; git
# gives velmark-game --against the revisions it builds.
VELMARK_PACKAGES="g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev libgsl-dev clang libclang-rt-14-dev llvm liblzma-dev xz-utils nlohmann-json3-dev libnlopt-dev libpagmo-dev libode-dev pkg-config libcpp-httplib-dev git"
# The viewer's browser tests: Chromium, driven from Node.
VELMARK_BROWSER_PACKAGES="chromium"
VELMARK_JOBS="${VELMARK_JOBS:-$(nproc)}"

velmark_install_packages() {
  local missing=""
  for pkg in $VELMARK_PACKAGES ${1:-}; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing="$missing $pkg"
  done
  [ -z "$missing" ] && return 0
  echo "installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
}

# The packages and also what the browser tests need; Node only where there is
# none (Debian's npm would replace a Node installed otherwise).
velmark_install_test_packages() {
  local extra="$VELMARK_BROWSER_PACKAGES"
  command -v node > /dev/null || extra="$extra nodejs npm"
  velmark_install_packages "$extra"
}

velmark_build() {
  local top="$1" dir="$2"
  shift 2
  cmake -S "$top" -B "$dir" "$@" && cmake --build "$dir" -j "$VELMARK_JOBS"
}
