# A library that the figures' drawing module links too: position-independent,
# and with its names hidden, so that the module shows none of them.
function(ortavin_module_part target)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
