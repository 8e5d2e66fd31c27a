# Writes the linker's dynamic list of the symbols a module leaves undefined, so that the program
# exports those and no others:
#   cmake -DNM=<nm> -DMODULE=<module.so> -DLIST=<out.list> -P module_imports.cmake
execute_process(COMMAND ${NM} -D --undefined-only ${MODULE} OUTPUT_VARIABLE undefined
                COMMAND_ERROR_IS_FATAL ANY)
# "                 U _ZN7QString8fromUtf8E14QByteArrayView@Qt_6": the name without its version.
string(REGEX MATCHALL "[Uvw] [^\n@]+" symbols "${undefined}")
list(TRANSFORM symbols REPLACE "^. " "  ")
list(JOIN symbols ";\n" body)
file(WRITE ${LIST} "{\n${body};\n};\n")
