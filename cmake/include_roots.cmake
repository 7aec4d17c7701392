# Every folder of the code is reached through an include root of its own that
# holds that folder alone (a link to it in the build tree): "model/x.h" is found
# by the targets that link the model's library and by no other. A file that
# includes across a layer it does not rest on then fails to compile, rather
# than quietly tying two layers together.
function(ortavin_include_root target scope folder)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${folder}")
  if(NOT IS_DIRECTORY "${root}/${folder}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()
