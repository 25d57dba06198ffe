# The Debian packages the build, the program and the tests need, and the build itself.
# Sourced by run.sh and test.sh. Works as root or through sudo.

# What building and running the program needs (run.sh).
VORN_PACKAGES=(
  build-essential cmake ninja-build pkg-config   # compiler and build
  file                                           # the Debian package: CPack finds the programs for dpkg-shlibdeps
  qt6-base-dev qt6-base-dev-tools libgl-dev      # Qt 6 Core, Gui, Widgets, Test
  zlib1g-dev                                     # dictzip (.dict.dz) reading in the dictd import
  libxcb1-dev libxcb-xfixes0-dev                 # reading the X clipboard with a timeout; XFixes: told when it changes
  libespeak-ng-dev espeak-ng-data                # the speech engine's synthesiser and its voices
  qt6-multimedia-dev                             # sound output of the speech engine (QAudioSink)
  libicu-dev                                     # Windows language ids of the voices, language names, the history's alphabetical order
  libglib2.0-dev                                 # reading and writing the window view file (GKeyFile)
  qt6-translations-l10n                          # Qt's own texts (message box buttons, file dialog) in Turkish, German, ...
  libxlsxwriter-dev                              # the Excel 2007-2010 (.xlsx) export
  libsqlite3-dev libzip-dev                      # the Anki deck (.apkg): its SQLite collection in a zip
  fonts-dejavu-core                              # the font of the printed report and its PDF
  xdg-utils                                      # opening exported files and shots (xdg-open)
  qt6-wayland                                    # a Wayland session without XWayland (the program then runs on Wayland itself)
)

# What the tests need on top (test.sh).
VORN_TEST_PACKAGES=(
  xvfb xauth xclip trayer                        # a private X server, a clipboard owner, a tray
  openbox xdotool                                # a window manager, keys for the window test
  wordnet-base bsdutils                          # WordNet for `vorn import-wordnet` and the scale benchmark; script(1) in the CLI test
  python3-openpyxl python3-xlrd                  # reading the exported .xlsx and .xls back
  libreoffice-calc-nogui                         # LibreOffice reading the exported .xls
  poppler-utils imagemagick                      # pdfinfo/pdftotext on the PDFs, identify on the JPEGs
  sox                                            # reading the sounds of the exported Anki deck
  desktop-file-utils appstream man-db            # validating the installed menu entry, metainfo, manual page
  x11-utils                                      # xprop, the window class the menu entry names
  at-spi2-core python3-pyatspi dbus-daemon       # the window as a screen reader sees it (AT-SPI)
  pulseaudio pulseaudio-utils sox                # speech through a real sound server: a private PulseAudio, parec, measured with sox
)
# Node.js with npm installs the test oracles from npm (ts-fsrs, anki-reader). A machine that has a
# newer Node.js of its own (e.g. NodeSource's) keeps it; elsewhere Debian's is installed.
command -v npm >/dev/null 2>&1 || VORN_TEST_PACKAGES+=(nodejs npm)

# Installs the given packages where missing.
vorn_install_deps() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "These packages are missing and this is not root (and there is no sudo): ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# A compiler cache, where one is installed, makes a build in another clone of the project or
# another build folder cheap: paths are hashed relative to the clone.
VORN_CMAKE_CACHE=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
  VORN_CMAKE_CACHE=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Configures the build folder and builds the given targets (all without arguments):
# run.sh builds only the program folder (--target stage), test.sh everything.
vorn_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${VORN_CMAKE_CACHE[@]}" >/dev/null
  cmake --build build --parallel "$(nproc)" "$@"
}
