# Writes the sizes of the page's three downloads at the top of tresses.js,
# as Module.tressesFileBytes, for the page's loading percentage: a gzipped
# response does not tell how large the file it carries is.
#   cmake -DWEB_DIR=<build>/web -P file_sizes.cmake
file(SIZE ${WEB_DIR}/tresses.wasm wasm_bytes)
file(SIZE ${WEB_DIR}/tresses.data data_bytes)
file(READ ${WEB_DIR}/tresses.js script)
string(LENGTH "${script}" js_bytes)
file(WRITE ${WEB_DIR}/tresses.js
  "var Module=typeof Module!='undefined'?Module:{};Module.tressesFileBytes={'tresses.js':${js_bytes},"
  "'tresses.wasm':${wasm_bytes},'tresses.data':${data_bytes}};\n${script}")
