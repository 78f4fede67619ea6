#pragma once
// Internal control, responsible persons, municipal councils and consortia:
// the files of the monthly load read from the module's own tables.
void RegistraGeradoresControle();
