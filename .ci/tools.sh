# Installs what CI needs and the machine lacks, from Debian's packages.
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
    echo "installing: ${missing[*]}"
    if [[ $(id -u) != 0 ]] || ! command -v apt-get >/dev/null; then
        echo "cannot install ${missing[*]}: need root and apt-get" >&2
        return 1
    fi
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Makes sure a locale that writes decimals with a comma is installed, so the
# tests can show that the programs' output does not follow the locale.
need_comma_locale() {
    if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        return 0
    fi
    if [[ $(id -u) == 0 ]]; then
        localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
            echo "could not build de_DE.UTF-8; the locale tests will skip"
    else
        echo "no de_DE.UTF-8 locale; the locale tests will skip"
    fi
}
