#include "model/field_blame.h"

#include "model/errors.h"

namespace torotare {

void RethrowBlaming(TTankField field) {
  try {
    throw;
  } catch (const TFieldBlame&) {
    throw; // already names the field it came from
  } catch (const EConvertError& e) {
    throw EFieldFault<EConvertError>(e, field);
  } catch (const EOverflow& e) {
    throw EFieldFault<EOverflow>(e, field);
  } catch (const EInvalidOp& e) {
    throw EFieldFault<EInvalidOp>(e, field);
  } catch (const EZeroDivide& e) {
    throw EFieldFault<EZeroDivide>(e, field);
  }
}

} // namespace torotare
