# Finds what CI needs; installs what is missing only on a CI machine
# (CI=true) or when asked (CI_INSTALL=true, or .ci/run --install).
#   need_tools CHECK:PACKAGE ...
# CHECK is a command on PATH or, when it holds a slash, a file.
need_tools() {
    local missing=() item check
    for item in "$@"; do
        check=${item%%:*}
        if [[ $check == */* ]]; then
            [[ -e $check ]] && continue
        else
            command -v "$check" >/dev/null && continue
        fi
        missing+=("${item#*:}")
    done
    ((${#missing[@]} == 0)) && return 0
    if [[ ${CI:-} != true && ${CI_INSTALL:-} != true ]]; then
        echo "missing: ${missing[*]}" >&2
        echo "install them with:" >&2
        echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
        echo "or let this script do it: .ci/run --install" >&2
        return 1
    fi
    if [[ $(id -u) != 0 ]] || ! command -v apt-get >/dev/null; then
        echo "cannot install ${missing[*]}: need root and apt-get" >&2
        return 1
    fi
    echo "installing: ${missing[*]}"
    apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "${missing[@]}" >/dev/null
}

# A locale that writes decimals with a comma lets swapdemo's comma-locale
# test run; without one, that test reports itself skipped.
need_comma_locale() {
    if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        return 0
    fi
    if [[ ${CI:-} != true && ${CI_INSTALL:-} != true ]]; then
        echo "no de_DE.UTF-8 locale, so swapdemo.comma-locale will skip;"
        echo "  sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8  builds it"
        return 0
    fi
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
        echo "could not build de_DE.UTF-8; swapdemo.comma-locale will skip"
}
