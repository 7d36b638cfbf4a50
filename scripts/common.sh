# Steps that ./run, ./test and ./bench share. Sourced, with the project's root as the working folder.

# install_packages SECTION...: installs what is missing of those sections of packages.txt.
install_packages() {
    local section package missing=()
    for section in "$@"; do
        for package in $(sed -n "/^\[$section\]/,/^\$/{/^\[/d;p}" packages.txt); do
            dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0

    local install="apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends"
    if ((EUID == 0)); then
        echo "Installing ${missing[*]}"
        bash -c "$install ${missing[*]}"
    elif command -v sudo >/dev/null; then
        echo "Installing ${missing[*]}"
        sudo bash -c "$install ${missing[*]}"
    else
        # Building as root would leave build/ and data/ to root: only the packages need it.
        echo "Installing packages needs root, and this system has no sudo. Run this once, then $0 again:" >&2
        echo "    su -c '$install ${missing[*]}'" >&2
        exit 1
    fi
}

# build TARGET...
build() {
    [[ -f build/build.ninja ]] || cmake -S . -B build -G Ninja
    cmake --build build --target "$@"
}

# Starts a private PostgreSQL cluster that lasts as long as the calling script, and names it in DRAVONA_TEST_SERVER.
start_postgres() {
    install_packages postgres
    postgres_folder=$(mktemp -d)
    ((EUID != 0)) || chown postgres "$postgres_folder"
    trap 'scripts/postgres "$postgres_folder" stop; rm -rf "$postgres_folder"' EXIT
    DRAVONA_TEST_SERVER=$(scripts/postgres "$postgres_folder" create)
    export DRAVONA_TEST_SERVER DRAVONA_TEST_CLUSTER=$postgres_folder
}
