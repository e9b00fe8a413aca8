#!/usr/bin/env bash
# The installed tree and the Debian package, as ctest runs them (tests/package/CMakeLists.txt).
#   install_checks.sh stage BUILD STAGING     cmake --install into STAGING (DESTDIR), prefix /usr
#   install_checks.sh command STAGING         the staged tesuro-calc computes 500/1000 and
#                                             tesuro-journal an average cost
#   install_checks.sh files STAGING WINDOW    the staged files, manual pages and docs
#   install_checks.sh desktop STAGING         desktop-file-validate on the desktop entry
#   install_checks.sh metainfo STAGING        appstreamcli validate on the AppStream metainfo
#   install_checks.sh manpages STAGING        groff renders every staged manual page without
#                                             a warning
#   install_checks.sh deb BUILD OUT WINDOW VERSION   cpack -G DEB, then dpkg-deb -c and -f
# WINDOW is ON when the window is built. Status 77 means skipped (a tool is not installed).
set -euo pipefail

skip() {
  echo "SKIPPED: $1 is not installed (tools/packages.sh lists it)"
  exit 77
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

expected_files() {
  {
    echo /usr/bin/tesuro-calc
    echo /usr/share/man/man1/tesuro-calc.1.gz
    echo /usr/share/man/ja/man1/tesuro-calc.1.gz
    echo /usr/bin/tesuro-journal
    echo /usr/share/man/man1/tesuro-journal.1.gz
    echo /usr/share/man/ja/man1/tesuro-journal.1.gz
    echo /usr/share/doc/tesuro/README.md
    echo /usr/share/doc/tesuro/copyright
    echo /usr/share/doc/tesuro/changelog.gz
    for doc in architecture.md calc.png calc-en.png chart.png chart-en.png chart-large.png \
      chart-large-en.png english-texts.md fee-table-editor.png fee-table-editor-en.png \
      first-start.png first-start-en.png journal-entries.png journal-entries-en.png \
      journal-import.png journal-import-en.png \
      journal-positions.png journal-positions-en.png journal-rules.md journal-tab.png \
      journal-tab-en.png journal-year.png journal-year-en.png option.png option-en.png \
      rules.png rules-en.png target-search.md tesuro-calc.schema.json \
      tesuro-journal.schema.json; do
      echo "/usr/share/doc/tesuro/docs/$doc"
    done
    if [ "$1" = ON ]; then
      echo /usr/bin/tesuro
      echo /usr/share/man/man1/tesuro.1.gz
      echo /usr/share/man/ja/man1/tesuro.1.gz
      echo /usr/share/applications/tesuro.desktop
      echo /usr/share/icons/hicolor/scalable/apps/tesuro.svg
      echo /usr/share/metainfo/io.github.tesuro.Tesuro.metainfo.xml
    fi
  } | sort
}

# The relative link targets of a Markdown page, one a line: inline links and images
# "](target)" or "](target "title")", and reference definitions "[name]: target"; without a
# "#fragment", and neither a URL ("scheme:") nor a link within the page.
relative_links() {
  {
    grep -oE '\]\((<[^>]*>|[^)[:space:]]*)' "$1" | sed -E 's/^\]\(<?//; s/>$//' || true
    sed -n 's/^ \{0,3\}\[[^]]*\]:[[:space:]]*<\?\([^>[:space:]]*\).*/\1/p' "$1"
  } | sed 's/#.*//' | grep -v -E '^$|^[A-Za-z][A-Za-z0-9+.-]*:' || true
}

compare_lists() {  # what, expected, actual
  if [ "$2" != "$3" ]; then
    diff <(echo "$2") <(echo "$3") >&2 || true
    fail "$1 differ from the expected list (< expected, > found)"
  fi
}

mode=$1
shift
case "$mode" in
  stage)
    build=$1 staging=$2
    rm -rf "$staging"
    DESTDIR="$staging" cmake --install "$build" --prefix /usr > /dev/null
    ;;

  command)
    staging=$1
    config=$(mktemp -d)
    trap 'rm -rf "$config"' EXIT
    # A fresh settings folder: the built-in settings, whatever the user running the tests saved.
    # A Japanese environment, whatever the language of the user running the tests.
    actual=$(LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C XDG_CONFIG_HOME="$config" \
      "$staging/usr/bin/tesuro-calc" 500/1000)
    expected=$'【購入費用の計算結果】\n購入単価:500 購入数:1000\n《単位株式》\n手数料:2000 消費税:100\n購入費用:502100'
    compare_lists "the staged tesuro-calc 500/1000 lines" "$expected" "$actual"
    # The journal's command on a journal of its own: the tax office's average cost.
    journal="$config/journal.db"
    j() { "$staging/usr/bin/tesuro-journal" --journal "$journal" "$@" > /dev/null; }
    j account add 特定 --kind withholding
    j buy 特定 7203 5000 800 --date 2024-04-01
    j buy 特定 7203 2000 850 --date 2024-05-01
    j sell 特定 7203 3000 900 --date 2024-06-03
    actual=$("$staging/usr/bin/tesuro-journal" --journal "$journal" --format=csv positions)
    expected=$'account,code,name,shares,cost,unit_cost,price,price_date,market_value,unrealized\n特定,7203,,4000,3260000,815,,,,\n特定,,,,3260000,,,,,\n,,,,3260000,,,,,'
    compare_lists "the staged tesuro-journal positions" "$expected" "$actual"
    ;;

  files)
    staging=$1 window=$2
    # Every relative link of the installed README, and of the pages it links, names a file
    # that is installed.
    doc="$staging/usr/share/doc/tesuro"
    for page in "$doc/README.md" "$doc"/docs/*.md; do
      while IFS= read -r target; do
        [ -e "$(dirname "$page")/$target" ] ||
          fail "${page#"$staging"} links $target, which is not installed"
      done < <(relative_links "$page")
    done
    # Every docs/ file the README names, in a link or in its text, is installed beside it.
    while IFS= read -r named; do
      [ -e "$doc/$named" ] || fail "the README names $named, which is not installed"
    done < <(grep -oE 'docs/[A-Za-z0-9._-]+[A-Za-z0-9_-]' "$doc/README.md" | sort -u)
    # The changelog has an entry for every release up to this one, each naming its changes.
    zcat "$doc/changelog.gz" | awk '
      /^tesuro \(/ { if (entry && !changes) bad = bad " " entry; entry = $2; changes = 0; next }
      /^  \* / && $0 !~ /^  \* Release [0-9.]+\.$/ { changes++ }
      END { if (entry && !changes) bad = bad " " entry; if (!entry || bad) { print bad; exit 1 } }' ||
      fail "the changelog has an entry that names no change"
    compare_lists "the staged files" "$(expected_files "$window")" \
      "$(cd "$staging" && find . \( -type f -o -type l \) | sed 's|^\.||' | sort)"
    for page in "$staging"/usr/share/man/ja/man1/*.gz; do
      # Split from the English page's source, but not the English text.
      english="$staging/usr/share/man/man1/$(basename "$page")"
      [ -e "$english" ] || fail "${page#"$staging"} has no English page beside it"
      ! cmp -s <(zcat "$page") <(zcat "$english") || fail "${page#"$staging"} is the English page"
      japanese_text=$(zcat "$page") english_text=$(zcat "$english")
      grep -qx '\.SH 名前' <<< "$japanese_text" || fail "${page#"$staging"} has no Japanese NAME"
      ! grep -qx '\.SH NAME' <<< "$japanese_text" || fail "${page#"$staging"} holds the English text"
      ! grep -qx '\.SH 名前' <<< "$english_text" || fail "${english#"$staging"} holds the Japanese text"
    done
    for page in "$staging"/usr/share/man/man1/*.gz "$staging"/usr/share/man/ja/man1/*.gz; do
      gzip -t "$page" || fail "$page is no gzip file"
      # Debian wants no file name and no time stamp in the gzip header (gzip -n).
      [ "$(od -An -tx1 -j3 -N5 "$page" | tr -d ' \n')" = 0000000000 ] ||
        fail "$page carries a name or a time stamp"
      zcat "$page" | grep -q '^\.TH ' || fail "$page has no .TH title line"
      ! grep -qE '^\.\\" (en|ja|all)$' <<< "$(zcat "$page")" || fail "$page keeps a language marker"
    done
    head -1 "$staging/usr/share/doc/tesuro/copyright" |
      grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
      fail "the copyright file is not in the Debian format"
    ;;

  desktop)
    command -v desktop-file-validate > /dev/null || skip desktop-file-validate
    desktop-file-validate "$1/usr/share/applications/tesuro.desktop"
    ;;

  metainfo)
    command -v appstreamcli > /dev/null || skip "appstreamcli (package appstream)"
    appstreamcli validate --no-net "$1"/usr/share/metainfo/*.metainfo.xml
    ;;

  manpages)
    command -v groff > /dev/null || skip "groff (package groff-base)"
    for page in "$1"/usr/share/man/man1/*.gz "$1"/usr/share/man/ja/man1/*.gz; do
      warnings=$(zcat "$page" | groff -k -ww -man -Tutf8 -z 2>&1) || fail "groff failed on $page"
      [ -z "$warnings" ] || fail "groff warns on ${page#"$1"}: $warnings"
    done
    ;;

  deb)
    build=$1 out=$2 window=$3 version=$4
    for tool in dpkg-deb dpkg-shlibdeps file; do
      command -v "$tool" > /dev/null || skip "$tool"
    done
    rm -rf "$out"
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > /dev/null
    deb="$out/tesuro_${version}_$(dpkg --print-architecture).deb"
    [ -f "$deb" ] || fail "cpack made no $deb"
    listing=$(dpkg-deb -c "$deb")
    compare_lists "the package's files" "$(expected_files "$window")" \
      "$(awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' <<< "$listing" | sort)"
    awk '$2 != "root/root" { exit 1 }' <<< "$listing" || fail "files not owned by root"
    [ "$(dpkg-deb -f "$deb" Package)" = tesuro ] || fail "package name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
    depends=$(dpkg-deb -f "$deb" Depends)
    # dpkg-shlibdeps found the libraries' packages.
    names=$(tr ',' '\n' <<< "$depends" | awk '{ print $1 }')
    needed=(libc6 libstdc++6)
    [ "$window" = ON ] && needed+=(libqt6widgets6 qt6-qpa-plugins)
    for name in "${needed[@]}"; do
      grep -qxF "$name" <<< "$names" || fail "Depends lacks $name: $depends"
    done
    ;;

  *)
    fail "unknown check $mode"
    ;;
esac
