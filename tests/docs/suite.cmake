# The README as a front page and the reference pages in docs/ that it links.
add_test(NAME docs.links COMMAND "/usr/bin/python3" "${CMAKE_CURRENT_LIST_DIR}/check_docs.py")
