# Compiler settings of the three trees.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)

option(QV_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(QV_TREE STREQUAL "native" AND QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QV_TREE STREQUAL "win32")
  # __stdcall exports are named plainly through .def files; the fixup
  # warnings that mapping produces say nothing useful.
  add_link_options(-Wl,--enable-stdcall-fixup)
  # Plain doubles and floats on SSE, as in the other two trees: the x87
  # unit's extended precision changes truncated products.
  add_compile_options(-msse2 -mfpmath=sse)
endif()

if(NOT QV_TREE STREQUAL "native")
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()
