# Our own code builds with warnings on and treated as errors; third-party headers are SYSTEM.
# The fuzz build uses another compiler with other warnings; the gcc builds are the gate.
function(hs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wno-missing-field-initializers)
  if(NOT HS_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
