SELECT SUM(OperateItems.RMB) Total
FROM "Operates.DB" Operates, "OperateItems.DB" OperateItems, "OperateType.DB" OperateType
WHERE (Operates.CustNo = :TmpCustNO)
  AND (OperateItems.OperateNo = Operates.OperateNO)
  AND (OperateItems.InOrOut = :TmpInOrOut)
  AND (OperateType.TypeID = Operates.TypeID)
  AND (OperateType.FristTypeName = :TmpType)
