# The README as one HTML page that any browser opens: cmark-gfm renders its
# GitHub-flavoured Markdown (tables too), inside a page of its own with a
# little style. Its pictures stay in examples/ beside it.
#   cmake -DCMARK=<cmark-gfm> -DIN=README.md -DOUT=README.html -P cmake/ReadmeHtml.cmake
execute_process(COMMAND ${CMARK} --to html -e table -e autolink -e strikethrough ${IN}
                OUTPUT_VARIABLE body RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ReadmeHtml: ${CMARK} could not render ${IN}")
endif()
file(WRITE ${OUT} "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>Pellam</title>
<style>
body { max-width: 60em; margin: 2em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.45; }
code, pre { font-family: Consolas, monospace; background: #f4f4f4; }
pre { padding: 0.6em; overflow-x: auto; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.5em; vertical-align: top; text-align: left; }
img { max-width: 100%; }
</style>
</head>
<body>
${body}</body>
</html>
")
