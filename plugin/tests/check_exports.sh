#!/bin/sh
# A plug-in library exports PluginMain and nothing else, and needs nothing beyond the C and C++ runtime.
set -eu
library="$1"
exports=$(nm -D --defined-only "$library" | awk '{ print $NF }' | sort -u)
if [ "$exports" != "PluginMain" ]; then
    echo "unexpected exports of $library:"; echo "$exports"; exit 1
fi
needed=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for lib in $needed; do
    case "$lib" in
        libc.so.*|libstdc++.so.*|libm.so.*|libgcc_s.so.*|ld-linux*.so.*) ;;
        *) echo "unexpected needed library of $library: $lib"; exit 1 ;;
    esac
done
echo "$library: exports PluginMain only; needs $(echo $needed)"
