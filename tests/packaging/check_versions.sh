#!/usr/bin/env bash
# The newest release that the software centre and the package's changelog
# name is the version being built: a release bump that forgets either shows
# the old version to users.
# usage: check_versions.sh VERSION METAINFO CHANGELOG
set -u
version=$1
metainfo=$(grep -o '<release version="[^"]*"' "$2" | head -1 | cut -d'"' -f2)
changelog=$(head -1 "$3" | sed -n 's/^torotare (\([^)]*\)).*/\1/p')
[ "$metainfo" = "$version" ] || { echo "FAIL: $2 names release '$metainfo', the build is $version"; exit 1; }
[ "$changelog" = "$version" ] || { echo "FAIL: $3 begins with '$changelog', the build is $version"; exit 1; }
