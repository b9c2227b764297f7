#!/bin/sh
# Installs the build into a fresh prefix and uses the installed zon-render from another folder, as
# the README shows: found on the PATH, loading the stand-in host and the objects from beside
# itself rather than from the build folder.
set -eu
build=$1
source=$2
prefix=$(mktemp -d /tmp/zon-install-test.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
ldd "$prefix/bin/zon-render" | grep -q "libmaxhost.so => $prefix/bin/../lib/zon/" || {
  echo "the installed zon-render does not load its own libmaxhost.so:" >&2
  ldd "$prefix/bin/zon-render" >&2
  exit 1
}
# The manual page is installed and names every option --help shows.
page="$prefix/share/man/man1/zon-render.1"
test -f "$page" || { echo "no manual page at $page" >&2; exit 1; }
for option in $("$prefix/bin/zon-render" --help | grep -o -- '--[a-z-]*' | sort -u); do
  sed 's/\\-/-/g' "$page" | grep -q -- "$option" || { echo "the manual page does not mention $option" >&2; exit 1; }
done
mkdir "$prefix/work"
cd "$prefix/work"
mkdir examples
cp "$source/examples/pulsar-glide.txt" examples/
PATH="$prefix/bin:$PATH" zon-render examples/pulsar-glide.txt -o glide.wav -s 1 2>errors.txt
test ! -s errors.txt || { cat errors.txt >&2; exit 1; }
test "$(head -c 4 glide.wav)" = RIFF || { echo "glide.wav is not a WAV file" >&2; exit 1; }
# Without its installed object it fails, though the build folder still holds one.
rm "$prefix/lib/zon/zon.pulsaret~.so"
if PATH="$prefix/bin:$PATH" zon-render examples/pulsar-glide.txt -o glide.wav 2>/dev/null; then
  echo "the installed zon-render loaded an object from outside its prefix" >&2
  exit 1
fi
