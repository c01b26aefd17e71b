#include "linker/linkContext.h"

namespace zrk::link {

void internWellKnownNames(LinkContext& link) {
  NameTable& names = link.model.names;
  names.setFoldCase(link.settings.caseInsensitive > 0);
  WellKnownNames& k = link.known;
  k.empty = names.intern("");
  k.flat = names.intern("FLAT");
  k.dgroup = names.intern("DGROUP");
  k.code = names.intern("CODE");
  k.data = names.intern("DATA");
  k.bss = names.intern("BSS");
  for (const char* debugName : {"$$TYPES", "DEBTYP", "$$SYMBOLS", "DEBSYM", "DEBNAM"}) names.intern(debugName);
  k.tlsUsed = names.intern(link.settings.is64 ? "_tls_used" : "__tls_used");
  k.tlsIndex = names.intern("__TLS_index");
  k.constructorList = names.intern(link.settings.is64 ? "__CTOR_LIST__" : "___CTOR_LIST__");
  k.destructorList = names.intern(link.settings.is64 ? "__DTOR_LIST__" : "___DTOR_LIST__");
  if (link.settings.targetKind == TargetKind::ne)
    for (const char* fp : {"FIARQQ", "FICRQQ", "FIDRQQ", "FISRQQ", "FIWRQQ", "FIERQQ", "FJARQQ", "FJCRQQ", "FJSRQQ"})
      names.intern(fp);
}

}  // namespace zrk::link
