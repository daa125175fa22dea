# Our own code builds with warnings on and treated as errors; third-party headers are SYSTEM.
function(hs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror -Wno-missing-field-initializers)
endfunction()
